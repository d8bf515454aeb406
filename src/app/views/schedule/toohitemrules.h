#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "lib/intdate.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bo.h"
#include "opf/bolist.h"
#include "opf/dm.h"
#include "views/base/guitypes.h"

// The window-free half of the time-item dialogs (TFDlgTooHItemWnd and its descendants): the
// values their controls show and what a change of one control does to the others.
namespace qor {

class TTooHItemAnalyytika;

// Whole-day kinds: vacations, sick leaves, suspensions and absences.
bool IsWholeDayKind(TTegevuseLiik liik);

// The values of a time-item dialog over one time item (class 8, 10, 27 or 42). The
// widget shows these values, hands every change of a control to the matching setter and
// shows the values again; nothing here touches a window. The item is written only by
// Write (and the analytics codes, which are the item's own list, by AddCode, RemoveCode and
// SetTooliik).
class TTooHItemRules {
 public:
  // `bo` is the edited object (a time item, or an entry-defaults record of class 42).
  explicit TTooHItemRules(vix::opf::IBaseBO bo);
  virtual ~TTooHItemRules() = default;
  TTooHItemRules(const TTooHItemRules&) = delete;
  TTooHItemRules& operator=(const TTooHItemRules&) = delete;

  const vix::opf::IBaseBO& BO() const { return bo_; }
  // The edited object as a time item; nullptr for an object that is none.
  ITooajaItem Item() const;
  int ClassId() const { return classId_; }

  // The values the controls show.
  IBOTooliik Tooliik() const { return tooliik_; }
  IBOTasuliik Tasuliik() const { return tasuliik_; }
  IBOAllyksus Allyksus() const { return allyksus_; }
  // The clocks: minutes of the day, 0..1439, or -1 while not set (an item without a start,
  // whose edits stay empty rather than read 23:59).
  std::int32_t AlgKell() const { return algKell_; }
  int AlgInt() const { return algInt_; }  // 0 "vahetuse päeval", 1 "järgmisel päeval"
  std::int32_t LopKell() const { return lopKell_; }
  const QString& Kestus() const { return kestus_; }

  // Read-only: the references, times and analytics actions are disabled.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // The kinds of work types the work-type list offers; empty: every kind.
  TTegevuseLiigid KindFilter;

  // Whether the time controls (start, day, end, duration) take input: an entry-defaults
  // record always, else a work type of kind tlToo, tlLahetus, tlTooluus or tlKellTagasi;
  // never when read-only.
  bool TimesEnabled() const;
  // Whether the pay type, the subunit, their labels, the analytics label and "Lisa
  // analüütika" take input: as the times, and for tlVahetus too.
  bool TasuliikEnabled() const;

  // Empty values: no references, no clocks, the shift's day, no duration.
  virtual void Clear();
  // The controls' values from the item: the references, the day of the start
  // (AlgMinutVahetusest div 1440), the start and end clocks and the duration; an item
  // whose start is not set (AlgMinut -1, as a new item without defaults) has no clocks.
  virtual void Fill();
  // Writes Tooliik, Tasuliik, Allyksus, AlgMinut (the start in minutes, -1 without a start
  // clock) and Kestus (the duration text in minutes, an empty text 0) into the item.
  virtual void Write();

  // Stores and shows a work type (anything else clears it). A work type adds its analytics
  // codes to the item; a whole-day kind sets 0:00 to 0:00 of the next day ("24:00", the
  // shift's day) and clears the pay type, subunit and codes; a shift kind takes the work
  // type's start and duration; other kinds keep the times.
  virtual void SetTooliik(const vix::opf::IBaseBO& tooliik);
  void SetTasuliik(const vix::opf::IBaseBO& tasuliik);
  void SetAllyksus(const vix::opf::IBaseBO& allyksus);

  // A change of the start clock, its day or the end clock (-1: emptied): with both clocks
  // set the duration becomes the span between them ("24:00" for equal clocks).
  void SetAlgKell(std::int32_t minutes);
  void SetAlgInt(int index);
  void SetLopKell(std::int32_t minutes);
  // The duration text as typed (no other value changes).
  void SetKestus(const QString& text) { kestus_ = text; }
  // The duration edit was left: the text is completed, capped at 36:00, written back as
  // "h:nn", and the end clock moves to start + duration (without a start clock it stays).
  // A text that is empty or no time stays as it is.
  void KestusLeft();

  // Minutes of the start from the midnight of the shift's day: the start clock, plus a day
  // for "järgmisel päeval"; -1 without a start clock.
  std::int32_t StartMinutes() const;

  // The item's analytics codes (nullptr for an object that is no time item).
  std::shared_ptr<TTooHItemAnalyytika> Codes() const;
  // Adds `code` (an analytics code; anything else does nothing) / removes it.
  void AddCode(const vix::opf::IBaseBO& code);
  void RemoveCode(const vix::opf::IBaseBO& code);
  // The day the analytics code picker offers codes of: a schedule item's date, else NoDate.
  vix::TIntDate CodeDate() const;

  // The work types of the kind filter, by name, completed in bulk.
  vix::opf::IAnyBOList GetTegevusteList(vix::opf::IOPF& dm) const;
  // The current user's allowed subunits; when the user has none, the top subunits.
  static vix::opf::IAnyBOList GetAllyksusteList(vix::opf::IOPF& dm);

 private:
  void setKestusFromClocks();

  vix::opf::IBaseBO bo_;
  int classId_ = -1;
  IBOTooliik tooliik_;
  IBOTasuliik tasuliik_;
  IBOAllyksus allyksus_;
  std::int32_t algKell_ = -1;
  int algInt_ = 0;
  std::int32_t lopKell_ = -1;
  QString kestus_;
  bool readOnly_ = false;
};

}  // namespace qor
