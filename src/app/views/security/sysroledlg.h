#pragma once
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "model/enums.h"
#include "opf/bo.h"
#include "opf/bolist.h"

// The role dialog ("Kasutaja roll") without its window: the rights boxes and their rules,
// the employee fields and the reports the role shows, the lock of a system role, and what
// OK writes into the role.
namespace qor {

class TBOSysUserRole;

class TSysRoleDlgRules {
 public:
  // The check boxes of the page "Õigused", in the page's order. Import and Export stand
  // in the hidden group and write nothing.
  enum TBox {
    GrSisest,    // "Sisestamine" of schedules: GraafikuSisestamine
    GrPlaan,     // "Plaani kinnitamine": PlaaniKinnitamine
    GrLukku,     // "Lukustamine": Lukustamine
    LTNaeb,      // "Nägemine" of extra pay: LisatasudeNagemine
    LTEdit,      // "Sisestamine" of extra pay: LisatasudeSisestamine
    TLepHaldus,  // "Töötajate ja töölepingute haldus": TootajateHaldus
    TyypGO,      // "Tüüppäevade ja -graafikute haldus": TyypGraafikuteHaldus
    Import,      // "Andmete import"
    Export,      // "Andmete eksport"
  };
  static constexpr int BoxCount = Export + 1;
  static constexpr int MaxEditDays = 99;
  // The employee data fields (coltNimi..coltPiirang) and the first one whose box may change.
  static constexpr int FieldCount = 21;
  static constexpr int FirstFreeField = 3;

  // `reports`: every report (class 35) in the order of the tree before any sort (by name).
  explicit TSysRoleDlgRules(vix::opf::IAnyBOList reports);

  // A new role: only "Töötajate ja töölepingute haldus" checked, no days back, every field
  // checked, no report checked; nothing locked.
  void Clear();
  // The role's flags, days back (0 shown without schedule entry), fields (every field when
  // its set is empty) and reports; a new role without flags shows the defaults of Clear; a
  // system role (identities 1 to 20) locks every control.
  void Fill(const std::shared_ptr<TBOSysUserRole>& role);

  bool Checked(TBox box) const { return boxes_[box]; }
  bool Enabled(TBox box) const;
  // A click: schedule entry enables the days; extra-pay entry checks and locks viewing, and
  // unchecking viewing unchecks entry (enabled only with viewing). A locked box keeps its
  // state.
  void SetChecked(TBox box, bool on);

  // The days back as shown: 0 without schedule entry.
  int EditDays() const { return boxes_[GrSisest] ? days_ : 0; }
  bool EditDaysEnabled() const { return !system_ && boxes_[GrSisest]; }
  // Stores `days` (clamped to 0..99) while the days are enabled; ignored otherwise.
  void SetEditDays(int days);

  // Field i (a TToolepinguAndmevali): its caption, its check, and whether a click may change
  // it (not for fields 0 to 2, nor in a system role). A click on a locked field is ignored.
  static QString FieldCaption(int field);
  bool FieldChecked(int field) const;
  bool FieldEnabled(int field) const { return !system_ && field >= FirstFreeField && field < FieldCount; }
  void SetFieldChecked(int field, bool on);

  // The report rows in the tree's current order: column 0 the report's caption ("Nimi"),
  // column 1 its category's name ("Kategooria", empty without one).
  int ReportCount() const { return static_cast<int>(reports_.size()); }
  QString ReportText(int row, int column) const;
  vix::opf::IBaseBO ReportAt(int row) const;
  bool ReportChecked(int row) const;
  bool ReportsEnabled() const { return !system_; }
  void SetReportChecked(int row, bool on);
  // A header click: the sort column again reverses the order, another column sorts by it
  // ascending; the texts compare without regard to case (ties keep their order).
  void SortReports(int column);
  int SortColumn() const { return sortColumn_; }
  bool SortDescending() const { return descending_; }

  bool IsSystemRole() const { return system_; }
  // The name edit and OK: not for a system role.
  bool NameEnabled() const { return !system_; }
  bool OKEnabled() const { return !system_; }

  // What OK writes: the reports checked in tree order, the checked fields (when they differ
  // from the role's), the seven flags and the days back (0 without schedule entry); an
  // unchanged form leaves the role unchanged. Raises vix::Exception "Süsteemset rolli
  // ei saa muuta" for a system role, which is never written.
  void Write(TBOSysUserRole& role) const;

 private:
  struct TReportRow {
    vix::opf::IBaseBO Report;
    bool Checked = false;
  };
  void SyncExtraPay();

  std::array<bool, BoxCount> boxes_{};
  std::array<bool, BoxCount> enabled_{};
  int days_ = 0;
  std::array<bool, FieldCount> fields_{};
  std::vector<TReportRow> reports_;
  bool system_ = false;
  int sortColumn_ = -1;
  bool descending_ = false;
};

}  // namespace qor
