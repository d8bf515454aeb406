#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib/timefmt.h"
#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "views/base/guitypes.h"
#include "views/people/contractnorm.h"

namespace vix::opf {
class IOPF;
class IUserQuestions;
}  // namespace vix::opf

// The contract screen without its window: the contract's own fields as the user's role
// shows them, the tabs of the contract's annexes, fixed norm hours, the person's vacations
// and sick leaves, the commands of each tab with their rights, and what those commands do
// to the objects. The widget (shell/people/dlgtoolepingekr.h) shows what this says and
// opens the editors it asks for.
namespace qor {

class TUserRights;

enum class TContractTab { Lisad, Normtunnid, Puhkused, Haiguslehed };

// What the screen takes of the program: the data manager, the questions, the user's rights
// (nullptr: the administrator's, every right and field), today and the time format.
struct TContractScreenEnv {
  vix::opf::IOPF& dm;
  vix::opf::IUserQuestions& questions;
  std::shared_ptr<const TUserRights> rights;
  vix::TIntDate today = vix::NoDate;
  vix::lib::TTimeFormatKind timeFormat = vix::lib::tfTime;
};

// The state of the tab's commands: Add, Edit and Delete enabled, and the caption of Edit
// ("Muuda" with the tab's right, else "Ava").
struct TContractCommands {
  bool Add = false;
  bool Edit = false;
  bool Del = false;
  QString EditCaption;
};

class TToolepingEkrModel {
 public:
  TToolepingEkrModel(IBOTooleping contract, TContractScreenEnv env);
  ~TToolepingEkrModel();
  TToolepingEkrModel(const TToolepingEkrModel&) = delete;
  TToolepingEkrModel& operator=(const TToolepingEkrModel&) = delete;
  TToolepingEkrModel(TToolepingEkrModel&&) noexcept;
  // The screen of the dialog's object: without a contract when `bo` is not one.
  static TToolepingEkrModel ForBO(const vix::opf::IBaseBO& bo, TContractScreenEnv env);

  const IBOTooleping& Contract() const { return contract_; }

  // -- The contract's own fields.
  // Whether the user manages persons and contracts (TootajateHaldus): without it the
  // fields are read-only, OK is hidden and the screen only shows.
  bool Manages() const;
  bool FieldShown(TToolepinguAndmevali field) const;
  // "[" + external id + "] " when the role shows one, first name, a blank, last name, and
  // ", " + the personal code when the role shows it.
  QString PersonLine() const;
  // The code and door code as the role shows them (empty when hidden); the dates when
  // shown, else NoDate.
  QString KoodText() const;
  QString UksekoodText() const;
  vix::TIntDate AlatesShown() const;
  vix::TIntDate KuniShown() const;
  // Longest Kood and Uksekood the database takes.
  int KoodMaxLength() const;
  int UksekoodMaxLength() const;
  // Writes each value into the contract only when the role shows its field.
  void WriteFields(const QString& kood, vix::TIntDate alates, vix::TIntDate kuni, const QString& uksekood);

  // -- Tabs.
  // Recomputes the fixed-norm ranges and the tabs ("Lepingulisad", "Normtunnid" only with a
  // range, "Puhkused", "Haiguslehed") and selects the first tab.
  void Rebuild();
  const std::vector<TContractTab>& Tabs() const { return tabs_; }
  static QString TabCaption(TContractTab tab);
  static std::vector<TColDefRec> Columns(TContractTab tab);
  TContractTab CurrentTab() const { return tabs_.at(current_); }
  int CurrentIndex() const { return current_; }
  // Selects the tab at `index` and drops the cached absences.
  void SetCurrentIndex(int index);
  // The current tab's commands, `focused` whether a row of the list is focused.
  TContractCommands Commands(bool focused) const;
  // Whether the vacation tab's popup with "Sisesta saldo" is there (the add right of 48).
  bool SaldoPopup() const;

  // -- Lists.
  // The contract's annexes in their order.
  vix::opf::IBOList<TBOToolepinguLisa> Annexes() const;
  // The description of the annex at `index`: the fields that differ from the annex before
  // it, a fixed set for the first; computed once per row until Reload.
  QString AnnexDescription(int index);
  // The annex list's rows: the start and end (AnnexDateText) and the description, with the
  // annex.
  struct TAnnexRow {
    QString Alates, Kuni, Description;
    vix::opf::IBaseBO Annex;
  };
  std::vector<TAnnexRow> AnnexRows();
  static QString AnnexDateText(vix::TIntDate day);
  // The person's vacations (Puhkused) or sick leaves (Haiguslehed), read once and kept
  // until DropCache; nullptr on other tabs.
  vix::opf::IAnyBOList Absences();
  // A cell of an absence row: the object's text of the column's property path.
  static QString AbsenceText(const vix::opf::IBaseBO& absence, const QString& propPath);
  void DropCache() { absences_.reset(); }
  // Drops the cached absences, the annex descriptions and the norm tree.
  void Reload();
  // A stored contract read again from the database (after its annex was edited).
  void RefreshContract();
  // An object of the tabs whose row another user deleted: off the contract's annexes (when it
  // is one), the contract read again and the tabs reloaded.
  void DropGone(const vix::opf::IBaseBO& bo);
  // The norm tree of the contract (made on first use after a Reload).
  TNormTree& NormTree();

  // -- Commands.
  // The new annex of Add. A contract never saved asks first "Enne lepingulisa lisamist
  // tuleb tööleping salvestada. Kas soovid seda nüüd teha?": No answers nullptr; Yes runs
  // `writeFields` and saves the contract, whose refusal ("Vigased andmed:\r\n...") passes on.
  // The first annex starts on the contract's start with load 1 (10000) and norm day 480;
  // later ones copy the last annex, start the day after its end and are open-ended (no
  // start when the last one is open-ended).
  IBOToolepinguLisa NewAnnex(const std::function<void()>& writeFields);
  vix::opf::IBaseBO NewAnnexBO(const std::function<void()>& writeFields);
  // A new vacation or sick leave (by the current tab) of the contract's person.
  vix::opf::IBaseBO NewAbsence();
  // A new vacation balance of the person dated 1 January of today's year.
  IBOPuhkuseSaldo NewSaldo();
  // The range of a new fixed norm: the month of (year, month) when given, else the month
  // after today.
  std::pair<vix::TIntDate, vix::TIntDate> NormRange(std::optional<std::pair<int, int>> month) const;
  // "Kas tõesti soovid <word> \"<caption>\" kustutada?" with the current tab's word.
  QString DeleteQuestion(const vix::opf::IBaseBO& bo) const;
  // The object read first as the database holds it now (one another user deleted raises
  // vix::opf::EOPFRowGoneError, nothing asked); asks DeleteQuestion with No as the default
  // button; Yes deletes the object (a refusal the database names is shown, any other error
  // passes on) and reloads. True when deleted.
  bool Delete(const vix::opf::IBaseBO& bo);

 private:
  bool TabRight() const;

  IBOTooleping contract_;
  TContractScreenEnv env_;
  std::vector<TContractTab> tabs_;
  int current_ = 0;
  vix::opf::IAnyBOList absences_;
  std::vector<std::optional<QString>> descriptions_;
  std::unique_ptr<TNormTree> tree_;
};

}  // namespace qor
