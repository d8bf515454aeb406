/*
 * Holds what a contract window displays and does, worked out from one contract and the user's
 * rights. Rebuild has to run before the tab-dependent methods, because CurrentTab reads a tab list
 * that starts empty and throws when nothing is in it. From then on the current tab decides which
 * right applies, which absences are loaded, what a new object is and how the delete question is
 * worded. Absences, annex descriptions and the norm tree are made on demand and kept, so a change
 * to the underlying objects has to be followed by Reload.
 */
#include "views/people/contractscreen.h"

#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "opf/persistentbo.h"
#include "opf/questions.h"
#include "opf/rowgone.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/userrights.h"
#include "views/base/dberrortext.h"
#include "views/people/personline.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;
using vix::opf::IBaseBO;

namespace {

// The fields of the first annex's description.
TToolepinguAndmevaljad FirstAnnexFields() {
  TToolepinguAndmevaljad set;
  // The annex's own start and end are left out, as AnnexDescription also strips them from later
  // annexes: AnnexRows gives both dates separately.
  for (TToolepinguAndmevali f : {coltLisaKood, coltAmet, coltAllyksus, coltTooHMeetod, coltNormHMeetod, coltNormpaev,
                                 coltKoormus, coltYleHPeriood, coltYleHPerAlgkuu})
    set.insert(f);
  return set;
}

}  // namespace

// Leaves the tab list empty until Rebuild. The data manager and questions are held by reference
// and must outlive the model.
TToolepingEkrModel::TToolepingEkrModel(IBOTooleping contract, TContractScreenEnv env)
    : contract_(std::move(contract)), env_(std::move(env)) {}

TToolepingEkrModel::~TToolepingEkrModel() = default;
TToolepingEkrModel::TToolepingEkrModel(TToolepingEkrModel&&) noexcept = default;

// -- The contract's own fields.

bool TToolepingEkrModel::Manages() const { return !env_.rights || env_.rights->TootajateHaldus(); }

bool TToolepingEkrModel::FieldShown(TToolepinguAndmevali field) const {
  return RightsOrAll(env_.rights).TootajaValjad().contains(field);
}

QString TToolepingEkrModel::PersonLine() const {
  const TUserRights& rights = RightsOrAll(env_.rights);
  return PersonInfoLine(rights, rights.ContractFieldText(*contract_, coltIsikExtID), contract_->Isik());
}

QString TToolepingEkrModel::KoodText() const {
  return RightsOrAll(env_.rights).ContractFieldText(*contract_, coltLepKood);
}

QString TToolepingEkrModel::UksekoodText() const {
  return RightsOrAll(env_.rights).ContractFieldText(*contract_, coltUksekood);
}

// NoDate here can mean a hidden field as well as a date not set. WriteFields skips hidden fields,
// so a hidden date shown as NoDate never overwrites the stored one.
TIntDate TToolepingEkrModel::AlatesShown() const { return FieldShown(coltLepAlates) ? contract_->Alates() : NoDate; }
TIntDate TToolepingEkrModel::KuniShown() const { return FieldShown(coltLepKuni) ? contract_->Kuni() : NoDate; }

int TToolepingEkrModel::KoodMaxLength() const { return contract_->GetMetadata()->GetMaxLength(QStringLiteral("Kood")); }
int TToolepingEkrModel::UksekoodMaxLength() const {
  return contract_->GetMetadata()->GetMaxLength(QStringLiteral("Uksekood"));
}

// The texts and dates of hidden fields reach the screen empty or as NoDate. Without these checks,
// writing the screen back would wipe values the user was never shown.
void TToolepingEkrModel::WriteFields(const QString& kood, TIntDate alates, TIntDate kuni, const QString& uksekood) {
  if (FieldShown(coltLepKood)) contract_->Kood.Set(kood);
  if (FieldShown(coltLepAlates)) contract_->Alates.Set(alates);
  if (FieldShown(coltLepKuni)) contract_->Kuni.Set(kuni);
  if (FieldShown(coltUksekood)) contract_->Uksekood.Set(uksekood);
}

// -- Tabs.

void TToolepingEkrModel::Rebuild() {
  // Drops the caches first, so that nothing computed from the contract's earlier state survives
  // into the new tabs.
  Reload();
  tabs_ = {TContractTab::Lisad};
  // The optional tab shifts those after it: Puhkused has index 1 without it and 2 with it. Compare
  // CurrentTab, not a fixed index.
  if (!FixNormRanges(*contract_, env_.today).empty()) tabs_.push_back(TContractTab::Normtunnid);
  tabs_.push_back(TContractTab::Puhkused);
  tabs_.push_back(TContractTab::Haiguslehed);
  // An old index may lie past the new end: index 3 is valid with four tabs, but would make
  // CurrentTab throw with three.
  current_ = 0;
}

QString TToolepingEkrModel::TabCaption(TContractTab tab) {
  switch (tab) {
    case TContractTab::Lisad:
      return QStringLiteral("Lepingulisad");
    case TContractTab::Normtunnid:
      return QStringLiteral("Normtunnid");
    case TContractTab::Puhkused:
      return QStringLiteral("Puhkused");
    case TContractTab::Haiguslehed:
      return QStringLiteral("Haiguslehed");
  }
  return {};
}

std::vector<TColDefRec> TToolepingEkrModel::Columns(TContractTab tab) {
  switch (tab) {
    case TContractTab::Lisad:
      return {{QStringLiteral("Alates"), QStringLiteral("Alates"), 80},
              {QStringLiteral("Kuni"), QStringLiteral("Kuni"), 80},
              {QStringLiteral("Kirjeldus"), QStringLiteral("Kood"), -1}};
    case TContractTab::Normtunnid:
      return {{QStringLiteral("Alates"), QStringLiteral("Alates"), 100},
              {QStringLiteral("Kuni"), QStringLiteral("Kuni"), 100},
              {QStringLiteral("Norm h"), QStringLiteral("NormH"), 80}};
    case TContractTab::Puhkused:
    case TContractTab::Haiguslehed:
      // Both kinds of absence share these columns, so their objects must both answer these
      // property paths, which AbsenceText resolves.
      return {{QStringLiteral("Alates"), QStringLiteral("Alates"), 80},
              {QStringLiteral("Kuni"), QStringLiteral("Kuni"), 80},
              {QStringLiteral("Liik"), QStringLiteral("Tooliik.Name"), -1},
              {QStringLiteral("Päevi"), QStringLiteral("Paevi"), 50}};
  }
  return {};
}

void TToolepingEkrModel::SetCurrentIndex(int index) {
  // One member holds the absences of either tab, so it must be emptied on a switch, or the sick
  // leave tab would show the vacations. An index out of range keeps the tab but still drops the
  // list.
  DropCache();
  if (index >= 0 && index < static_cast<int>(tabs_.size())) current_ = index;
}

// Changing annexes takes the right to manage contracts, while the other three tabs go by the right
// to enter schedules.
bool TToolepingEkrModel::TabRight() const {
  if (!env_.rights) return true;
  return CurrentTab() == TContractTab::Lisad ? env_.rights->TootajateHaldus() : env_.rights->GraafikuSisestamine();
}

// For example, without the tab's right a focused annex gives only Edit, captioned "Ava"; a focused
// vacation gives no command at all.
TContractCommands TToolepingEkrModel::Commands(bool focused) const {
  const bool right = TabRight();
  TContractCommands c;
  c.Add = right;
  // An annex opens to be read without the right; the other tabs' objects need it.
  c.Edit = focused && (CurrentTab() == TContractTab::Lisad || right);
  c.Del = focused && right;
  c.EditCaption = right ? QStringLiteral("Muuda") : QStringLiteral("Ava");
  return c;
}

bool TToolepingEkrModel::SaldoPopup() const {
  return CurrentTab() == TContractTab::Puhkused && (!env_.rights || env_.rights->HasRight(roAdd, cid::IBOPuhkuseSaldo));
}

// -- Lists.

vix::opf::IBOList<TBOToolepinguLisa> TToolepingEkrModel::Annexes() const { return contract_->GetLisad(); }

QString TToolepingEkrModel::AnnexDescription(int index) {
  const auto lisad = Annexes();
  if (!lisad || index < 0 || index >= lisad->GetCount()) return {};
  // Only a changed number of annexes is noticed here, and it discards every description. An edit
  // that keeps the number needs Reload.
  if (descriptions_.size() != static_cast<size_t>(lisad->GetCount())) descriptions_.assign(lisad->GetCount(), {});
  std::optional<QString>& kept = descriptions_[index];
  // The optional tells a description not computed yet from one that came out empty, which is not
  // computed again.
  if (!kept) {
    const IBOToolepinguLisa lisa = lisad->GetItem(index);
    TToolepinguAndmevaljad fields = FirstAnnexFields();
    if (index > 0) {
      // Each later annex is compared with its predecessor, so a description depends on two annexes
      // and goes stale when either changes.
      fields = lisa->GetErinevused(lisad->GetItem(index - 1));
      fields.erase(coltLisaAlates);
      fields.erase(coltLisaKuni);
    }
    kept = RightsOrAll(env_.rights).AnnexDescription(*lisa, fields);
  }
  return *kept;
}

QString TToolepingEkrModel::AnnexDateText(TIntDate day) {
  return day == NoDate ? QString() : vix::lib::FormatIntDate(QStringLiteral("dd.mm.yyyy"), day);
}

vix::opf::IAnyBOList TToolepingEkrModel::Absences() {
  const TContractTab tab = CurrentTab();
  if (tab != TContractTab::Puhkused && tab != TContractTab::Haiguslehed) return nullptr;
  if (!absences_) {
    const IBOIsik isik = contract_->Isik();
    // Nothing is cached without a person, so a later call tries again.
    if (!isik) return nullptr;
    if (tab == TContractTab::Puhkused)
      absences_ = isik->LoadPuhkused();
    else
      absences_ = isik->LoadHaiguslehed();
  }
  return absences_;
}

QString TToolepingEkrModel::AbsenceText(const IBaseBO& absence, const QString& propPath) {
  return absence ? absence->GetPropertyText(propPath) : QString();
}

// Keeps the tab list and the selection; only Rebuild works those out anew. References obtained
// from NormTree are invalid afterwards, as the tree is destroyed.
void TToolepingEkrModel::Reload() {
  DropCache();
  descriptions_.clear();
  tree_.reset();
}

TNormTree& TToolepingEkrModel::NormTree() {
  if (!tree_) tree_ = std::make_unique<TNormTree>(contract_, env_.today);
  return *tree_;
}

// -- Commands.

IBOToolepinguLisa TToolepingEkrModel::NewAnnex(const std::function<void()>& writeFields) {
  // An ID of 0 marks a contract never saved. It must be stored before an annex is made for it.
  if (contract_->GetID() == 0) {
    if (!env_.questions.Confirm(
            QStringLiteral("Enne lepingulisa lisamist tuleb tööleping salvestada. Kas soovid seda nüüd teha?")))
      return nullptr;
    // The values on the screen go into the contract before Save, otherwise it would be stored
    // without what the user has typed.
    if (writeFields) writeFields();
    contract_->Save();
  }
  const auto lisad = contract_->GetLisad();
  if (!lisad || lisad->GetCount() == 0) {
    auto lisa = vix::opf::NewBOOf<TBOToolepinguLisa>(env_.dm);
    lisa->Tooleping.Set(contract_);
    lisa->Alates.Set(contract_->Alates());
    lisa->Koormus.Set(vix::Currency::fromRaw(vix::Currency::Scale));
    lisa->NormpaevaH.Set(480);
    return lisa;
  }
  // The last annex in list order is the model for the new one. The result is neither saved nor
  // added to the contract's list here.
  const IBOToolepinguLisa last = lisad->GetItem(lisad->GetCount() - 1);
  auto lisa = std::dynamic_pointer_cast<TBOToolepinguLisa>(last->Clone());
  // An annex ending on the 31st is followed by one starting on the 1st. NoDate is a marker and not
  // a day, so it must not be counted up.
  lisa->Alates.Set(last->Kuni() == NoDate ? NoDate : last->Kuni() + 1);
  // The clone carries the old end, which would lie before the new start.
  lisa->Kuni.Set(NoDate);
  return lisa;
}

IBaseBO TToolepingEkrModel::NewAbsence() {
  const IBOIsik isik = contract_->Isik();
  IPuudumine absence;
  if (CurrentTab() == TContractTab::Puhkused)
    absence = vix::opf::NewBOOf<TBOPuhkus>(env_.dm);
  else if (CurrentTab() == TContractTab::Haiguslehed)
    absence = vix::opf::NewBOOf<TBOHaigusleht>(env_.dm);
  // On the annex and norm tabs no object was made, and the result is nullptr.
  if (absence) absence->Isik.Set(isik);
  return absence;
}

IBOPuhkuseSaldo TToolepingEkrModel::NewSaldo() {
  auto saldo = vix::opf::NewBOOf<TBOPuhkuseSaldo>(env_.dm);
  saldo->Isik.Set(contract_->Isik());
  saldo->Kuupaev.Set(vix::lib::EncodeDate(vix::lib::YearOf(env_.today), 1, 1));
  return saldo;
}

std::pair<TIntDate, TIntDate> TToolepingEkrModel::NormRange(std::optional<std::pair<int, int>> month) const {
  int y = 0, m = 0;
  if (month) {
    y = month->first;
    m = month->second;
  } else {
    y = vix::lib::YearOf(env_.today);
    m = vix::lib::MonthOf(env_.today);
    // Year and month advance together, so December leads to January of the next year.
    vix::lib::IncYearMonth(y, m, 1);
  }
  return {vix::lib::MonthFirstDay(y, m), vix::lib::MonthLastDay(y, m)};
}

QString TToolepingEkrModel::DeleteQuestion(const IBaseBO& bo) const {
  QString word;
  switch (CurrentTab()) {
    case TContractTab::Lisad:
      word = QStringLiteral("töölepingulisa");
      break;
    case TContractTab::Normtunnid:
      word = QStringLiteral("normtunnid");
      break;
    case TContractTab::Puhkused:
      word = QStringLiteral("puhkuse");
      break;
    case TContractTab::Haiguslehed:
      word = QStringLiteral("haiguslehe");
      break;
  }
  return QStringLiteral("Kas tõesti soovid ") + word + QStringLiteral(" \"") + bo->GetCaption() +
         QStringLiteral("\" kustutada?");
}

bool TToolepingEkrModel::Delete(const IBaseBO& bo) {
  const auto persistent = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo);
  if (!persistent) return false;
  // Read before asking, so the question shows the current caption. This stands outside the try
  // block, so an error for a vanished row goes to the caller, who can pass the object to DropGone.
  vix::opf::ReadForCommand(bo);
  if (!env_.questions.ConfirmDefaultNo(DeleteQuestion(bo))) return false;
  try {
    persistent->Delete();
  } catch (const std::exception& e) {
    // False means the error was not one to be shown as a refusal, so the original exception
    // continues.
    if (!ReportDatabaseError(e, env_.dm, env_.questions)) throw;
    return false;
  }
  // The contract still holds its annex list from before the deletion, so it is read again before
  // the caches are dropped.
  if (CurrentTab() == TContractTab::Lisad && contract_->GetState() == vix::opf::boData) contract_->Refresh();
  Reload();
  return true;
}

// The cast gives a null contract for any other object. Only RefreshContract and DropGone check for
// that, so look at Contract() before using the rest.
TToolepingEkrModel TToolepingEkrModel::ForBO(const vix::opf::IBaseBO& bo, TContractScreenEnv env) {
  return TToolepingEkrModel(std::dynamic_pointer_cast<TBOTooleping>(bo), std::move(env));
}

std::vector<TToolepingEkrModel::TAnnexRow> TToolepingEkrModel::AnnexRows() {
  std::vector<TAnnexRow> rows;
  const auto lisad = Annexes();
  for (int i = 0; lisad && i < lisad->GetCount(); ++i) {
    const IBOToolepinguLisa lisa = lisad->GetItem(i);
    // Each row carries its annex, so a command can act on the object itself without looking it up
    // by row number.
    rows.push_back({AnnexDateText(lisa->Alates()), AnnexDateText(lisa->Kuni()), AnnexDescription(i), lisa});
  }
  return rows;
}

void TToolepingEkrModel::RefreshContract() {
  // Contracts in any other state, such as one not stored yet, are left untouched.
  if (contract_ && contract_->GetState() == vix::opf::boData) contract_->Refresh();
}

// Reload comes last: removing a middle annex gives the next one a new predecessor, and so a
// different description.
void TToolepingEkrModel::DropGone(const IBaseBO& bo) {
  if (const auto annexes = contract_ ? contract_->GetLisad() : nullptr) annexes->Remove(bo);
  RefreshContract();
  Reload();
}

vix::opf::IBaseBO TToolepingEkrModel::NewAnnexBO(const std::function<void()>& writeFields) {
  return NewAnnex(writeFields);
}

}  // namespace qor
