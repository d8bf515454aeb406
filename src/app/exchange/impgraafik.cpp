/*
 * Turns rows of contract, start, end or duration and work type into schedule items, for either the
 * live schedule or a plan. ImportRow resolves the keys through indexes filled by BeginImport, then
 * tries to place the item inside one of this run, then inside a stored one, and otherwise
 * validates it on its own. Accepted and rejected items are kept by contract, because later rows
 * may fall inside them. EndImport runs PostCheck over the whole list, since clashes between rows
 * show only once all are known. The options decide which overlaps with stored items are forgiven.
 */
#include "exchange/impgraafik.h"

#include <algorithm>
#include <cmath>

#include "dm/dm.h"
#include "exchange/impshared.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "lib/numeric.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/tooajaanal.h"
#include "opf/errors.h"
#include "opf/guid.h"
#include "opf/validity.h"
#include "schedule/grhooks.h"

namespace qor {

using vix::TDateTime;
using vix::TIntDate;
using vix::opf::IBaseBO;

namespace {

// The work type the replace option replaces ("Haigusperioodi reserveering").
constexpr int kHaigusperioodiReserveeringId = 20;

// The plan combo's items in order and the plan action of each.
constexpr int kPlanActionOfItem[] = {0, 2, 1};

// The combo's order differs from the action numbers: action 1 is shown as item 2 and action 2 as
// item 1. An unknown action falls back to item 0.
int PlanItemOfAction(int action) {
  for (int i = 0; i < 3; ++i)
    if (kPlanActionOfItem[i] == action) return i;
  return 0;
}

bool HasValue(const TImportField* field) { return field && !field->IsNull(); }

// The day and the minute of the day of a moment; seconds and less are dropped.
void SplitMoment(TDateTime moment, TIntDate& day, int& minute) {
  const double whole = std::floor(moment);
  day = static_cast<TIntDate>(whole);
  // Rounded to milliseconds before dividing, because a binary fraction of a day may lie just under
  // the minute: 07:30 is 0.3125, giving 27000000 ms and minute 450.
  const auto ms = static_cast<std::int64_t>(std::llround((moment - whole) * 86400000.0));
  // A moment a hair before midnight can round to 86400000 ms, which would be minute 1440; the
  // limit keeps it within the same day as 1439.
  minute = static_cast<int>(std::min<std::int64_t>(ms / 60000, 1439));
}

// Both ends are inclusive and a missing end is open. A missing start counts as open only when
// openStart is true: contracts pass false, so one without a start matches no day, while analytics
// codes pass true.
bool ValidOn(TIntDate alates, TIntDate kuni, TIntDate day, bool openStart) {
  const bool fromOk = alates == vix::NoDate ? openStart : alates <= day;
  return fromOk && (kuni == vix::NoDate || kuni >= day);
}

QString FullName(TBOGraafikuItem& item) {
  const IBOTooleping leping = item.Tooleping();
  const IBOIsik isik = leping ? leping->Isik() : nullptr;
  return isik ? isik->Taisnimi() : QString();
}

// "dd.mm.yyyy " and the caption.
QString DayAndCaption(TBOGraafikuItem& item) { return vix::lib::DayText(item.Kuupaev()) + u' ' + item.GetCaption(); }

QString ErrorText(const vix::opf::IBOValidityInfoList& errors) {
  QString text = errors ? errors->GetText() : QString();
  while (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
  return text;
}

// An overlap is forgiven for a month about to be deleted only when the other item passes this
// test; a nested item, or one without an id yet, still counts as a clash.
bool IsStoredRoot(TBOGraafikuItem& item) { return !item.Parent() && item.GetID() != 0; }

}  // namespace

// The moments are kept beside the item because nesting rewrites the item's date and start minute.
// They are set only once the duration and all keys are settled, so the nesting methods may not be
// called earlier.
struct TGraafikImporter::TRow {
  IBOTooleping leping;
  IBOGraafikuItem item;
  TDateTime start = 0;
  TDateTime end = 0;
};

TGraafikImporter::TGraafikImporter(std::shared_ptr<TDataMngrFireBirdUIB> dataManager, IBOSnapshotName targetPlan)
    : TBaseDataImporter(std::move(dataManager)),
      target_(std::move(targetPlan)),
      live_(!target_ || target_->GetID() == LiveSchedulePlanId),
      itemClass_(live_ ? cid::IBOGraafikuItem : cid::IBOPlaneeringuItem) {
  // A null target has already counted as live above; from here on target_ holds the live plan
  // itself, which the lookups of stored days are given.
  if (!target_) target_ = GetBOOf<TBOSnapshotName>(DataManager(), LiveSchedulePlanId);
  // The order of these calls must agree with the indexes from fTooleping to fAnalyytika, by which
  // ImportRow picks its fields.
  AddField(QString::fromUtf8("Töölepingu tunnus"), true, TImpFieldType::ftString,
           {QStringLiteral("tooleping"), QStringLiteral("uksekood")});
  AddField(QStringLiteral("Alghetk"), true, TImpFieldType::ftDateTime);
  AddField(QString::fromUtf8("Lõpphetk"), true, TImpFieldType::ftDateTime, {QStringLiteral("lopphetk")});
  AddField(QStringLiteral("Tegevuse kestus"), true, TImpFieldType::ftWord, {QStringLiteral("kestus")});
  AddField(QStringLiteral("Tegevuse tunnus"), true, TImpFieldType::ftString, {QStringLiteral("tegevus")});
  AddField(QStringLiteral("Tasuliigi tunnus"), false, TImpFieldType::ftString, {QStringLiteral("tasuliik")});
  AddField(QString::fromUtf8("Allüksuse tunnus"), false, TImpFieldType::ftString,
           {QStringLiteral("alluksus"), QStringLiteral("allyksus")});
  AddField(QString::fromUtf8("Analüütika"), false, TImpFieldType::ftString, {QStringLiteral("analyytika")});
}

// Covers the items rejected in the last pass, which no further BeginImport would refresh.
TGraafikImporter::~TGraafikImporter() { RefreshRejected(); }

// Must let no exception out, as the destructor calls it; each item has its own try so that one
// failure doesn't stop the others.
void TGraafikImporter::RefreshRejected() noexcept {
  for (const IBOGraafikuItem& item : rejected_) {
    try {
      item->Refresh();
    } catch (...) {
      // An item that cannot drop its fields keeps them; the rest are refreshed.
    }
  }
}

// -- Options -----------------------------------------------------------------------------------

void TGraafikImporter::SetPlaanAct(int action) {
  // An action outside 0 to 2 is ignored and the former one stays, so a bad number in the setup
  // changes nothing.
  if (action >= 0 && action <= 2) plaanAct_ = action;
}

std::vector<IBOSnapshotName> TGraafikImporter::PlanChoices() const {
  std::vector<IBOSnapshotName> out;
  for (const IBOSnapshotName& plan : imp::LoadAll<TBOSnapshotName>(DataManager(), QStringLiteral("Name")))
    if (plan->GetID() != LiveSchedulePlanId) out.push_back(plan);
  return out;
}

// The name is compared exactly, with regard to case. No plan and several plans of the name both
// give null, so an ambiguous name never picks one by chance.
IBOSnapshotName TGraafikImporter::FindPlanName(TDataMngrFireBirdUIB& dm, const QString& name, int exceptId) {
  IBOSnapshotName found;
  int count = 0;
  for (const IBOSnapshotName& plan : imp::LoadAll<TBOSnapshotName>(dm)) {
    if (plan->GetID() == exceptId || plan->Name() != name) continue;
    found = plan;
    ++count;
  }
  return count == 1 ? found : nullptr;
}

bool TGraafikImporter::IsRequired(int index) const {
  // The constructor marks both end time and duration as required; here the choice of tegevuseLopp_
  // leaves just one of them so: 0 asks for the end, 1 for the duration.
  if (index == fLopphetk) return tegevuseLopp_ == 0;
  if (index == fKestus) return tegevuseLopp_ == 1;
  return TBaseDataImporter::IsRequired(index);
}

void TGraafikImporter::BuildOptions(TImportOptionPanel& panel, int& top, int labelWidth) {
  labelWidth = CaptionWidth(panel, QString::fromUtf8("Tööleping&u tunnus"));
  TImportOptionPanel* p = &panel;
  const TOptionMetrics& m = panel.Metrics();
  // The callback keeps a reference to key and a pointer to the panel after this method has
  // returned, so only members may be passed as key, and the panel and importer must outlive the
  // callbacks.
  const auto combo = [&](int& key, const QString& items, const QString& caption) {
    const int index = panel.Count();
    TImportOption& option = AddOptionCombo(
        panel, top, [p, index, &key] { key = imp::OptionValue(*p, index, key); }, items, caption, labelWidth);
    option.Value = key;
  };
  const QString nimiKood = QStringLiteral("Nimi,Kood");
  combo(toolepingKey_, QString::fromUtf8("Töölepingu number,Uksekood"), QString::fromUtf8("Tööleping&u tunnus"));
  combo(tegevuseLopp_, QString::fromUtf8("Lõpphetk (kuupäev ja kellaaeg),Kestus (tegevuse pikkus minutites)"),
        QString::fromUtf8("Tegevuse &lõpp"));
  combo(tegevusKey_, nimiKood, QStringLiteral("&Tegevuse tunnus"));
  combo(tasuliikKey_, nimiKood, QStringLiteral("Ta&suliigi tunnus"));
  combo(allyksusKey_, nimiKood, QString::fromUtf8("&Allüksuse tunnus"));

  // An index of -1 marks an option that isn't built. In a plan import these three stay so, and the
  // rules below test for it.
  planOption_ = chooserOption_ = deleteOption_ = -1;
  // The enabling rules' clearing: a disabled box loses its tick.
  const auto applyRules = [this, p] {
    // The delete box comes first because the add box's own rule reads its tick: clearing the
    // deletion can enable the add box again, which then keeps its value.
    if (deleteOption_ >= 0 && !p->Option(deleteOption_).IsEnabled()) {
      p->Option(deleteOption_).Value = 0;
      kustutaGraafik_ = false;
    }
    if (addOption_ >= 0 && !p->Option(addOption_).IsEnabled()) {
      p->Option(addOption_).Value = 0;
      lisaGraafikusse_ = false;
    }
  };
  const auto checkBox = [&](const QString& caption, bool value, int grow) {
    TImportOption box;
    box.Kind = TImportOptionKind::CheckBox;
    box.Caption = caption;
    box.Value = value ? 1 : 0;
    box.Control = TOptionRect{10, top + 8, panel.Width() - 10 - 10, m.CheckBoxHeight};
    top += m.CheckBoxHeight + grow;
    const int index = panel.Count();
    panel.Add(std::move(box));
    return index;
  };
  if (live_) {
    planOption_ = panel.Count();
    TImportOption& plan = AddOptionCombo(
        panel, top,
        [this, p, applyRules] {
          const int item = imp::OptionValue(*p, planOption_, 0);
          if (item >= 0 && item < 3) plaanAct_ = kPlanActionOfItem[item];
          applyRules();
        },
        QString::fromUtf8("ignoreeri,kui ei ole siis kinnita,kinnita alati (vajadusel tühista olemasolev)"),
        QStringLiteral("&Planeering"), labelWidth);
    plan.Control.Width = 150;
    plan.AnchorRight = false;
    TImportOption chooser;
    chooser.Kind = TImportOptionKind::PlanChooser;
    chooser.Plan = planToConfirm_;
    // The chooser fills the rest of the combo's line: it starts 6 units after the combo, narrowed
    // to 150, and ends 5 units short of the panel's right edge.
    chooser.Control = TOptionRect{plan.Control.Left + plan.Control.Width + 6, plan.Control.Top, 0, m.ComboHeight};
    chooser.Control.Width = panel.Width() - 5 - chooser.Control.Left;
    chooser.Enabled = [this] { return plaanAct_ == 1 || plaanAct_ == 2; };
    chooser.Choices = [this] {
      std::vector<IBaseBO> out;
      for (const IBOSnapshotName& plan : PlanChoices()) out.push_back(plan);
      return out;
    };
    chooserOption_ = panel.Count();
    chooser.OnChange = [this, p] {
      planToConfirm_ = std::dynamic_pointer_cast<TBOSnapshotName>(p->Option(chooserOption_).Plan);
    };
    panel.Add(std::move(chooser));
    deleteOption_ = checkBox(QStringLiteral("Planeeringu kinnitamisel kustuta olemasolev graafik"), kustutaGraafik_, 5);
    TImportOption& del = panel.Option(deleteOption_);
    del.Enabled = [this] { return plaanAct_ == 1 || plaanAct_ == 2; };
    del.OnChange = [this, p, applyRules] {
      kustutaGraafik_ = imp::OptionValue(*p, deleteOption_, 0) != 0;
      applyRules();
    };
  }
  addOption_ = checkBox(QString::fromUtf8("Võimalusel lisa tegevus olemasolevasse graafikusse"), lisaGraafikusse_, 8);
  TImportOption& add = panel.Option(addOption_);
  // With action 1 and deletion ticked, each month's stored schedule goes, so there is nothing to
  // join. With action 2 only the months not yet confirmed are deleted, and the other months' items
  // can still take activities.
  add.Enabled = [this, p] { return !(deleteOption_ >= 0 && p->Option(deleteOption_).Value != 0 && plaanAct_ == 1); };
  add.OnChange = [this, p] { lisaGraafikusse_ = imp::OptionValue(*p, addOption_, 0) != 0; };
  replaceOption_ =
      checkBox(QStringLiteral("Asenda \"Haigusperioodi reserveering\" imporditava graafikuga"), asendaHPR_, 8);
  panel.Option(replaceOption_).OnChange = [this, p] { asendaHPR_ = imp::OptionValue(*p, replaceOption_, 0) != 0; };
  // The combo holds an item position while plaanAct_ holds an action, so the value is translated
  // back here.
  if (planOption_ >= 0) panel.Option(planOption_).Value = PlanItemOfAction(plaanAct_);
  // Runs last because it needs both boxes in place. A setup that asks for deletion without any
  // confirming action loses the tick here.
  applyRules();
}

bool TGraafikImporter::CanImport(TImportOptionPanel& panel) {
  // The replace tick is taken from the panel itself, and only when the option has been built. The
  // one thing that stops the import is a live target with a confirming action but no plan chosen.
  if (replaceOption_ >= 0 && replaceOption_ < panel.Count()) asendaHPR_ = panel.Option(replaceOption_).Value != 0;
  return !(live_ && plaanAct_ != 0 && !planToConfirm_);
}

void TGraafikImporter::ReadSetup(const QString& fileName) {
  TBaseDataImporter::ReadSetup(fileName);
  const vix::lib::TIniText& ini = Setup()->Ini();
  const QString section = QStringLiteral("setup");
  toolepingKey_ = ini.ReadInteger(section, QStringLiteral("tooleping"), toolepingKey_);
  tegevusKey_ = ini.ReadInteger(section, QStringLiteral("tegevus"), tegevusKey_);
  tasuliikKey_ = ini.ReadInteger(section, QStringLiteral("tasuliik"), tasuliikKey_);
  allyksusKey_ = ini.ReadInteger(section, QStringLiteral("allyksus"), allyksusKey_);
  tegevuseLopp_ = ini.ReadInteger(section, QStringLiteral("tegevuseLopp"), tegevuseLopp_);
  lisaGraafikusse_ = ini.ReadBool(section, QStringLiteral("lisaGraafikusse"), lisaGraafikusse_);
  kustutaGraafik_ = ini.ReadBool(section, QStringLiteral("KustutaGraafik"), kustutaGraafik_);
  asendaHPR_ = ini.ReadBool(section, QStringLiteral("asendaHPR"), asendaHPR_);
  // Only the first character of the setting is used; an empty setting keeps the present separator.
  if (const QString sep = ini.ReadString(section, QStringLiteral("analyytikaEraldaja")); !sep.isEmpty())
    eraldaja_ = sep.front();
  SetPlaanAct(ini.ReadInteger(section, QStringLiteral("PlaanAct"), plaanAct_));
  if (plaanAct_ == 1 || plaanAct_ == 2) {
    const QString name = ini.ReadString(section, QStringLiteral("PlaneeringuNimi"));
    // A name that fits no plan, or more than one, leaves no plan to confirm, and CanImport then
    // refuses a live import until one is chosen.
    if (!name.isEmpty()) planToConfirm_ = FindPlanName(DataManager(), name, LiveSchedulePlanId);
  }
}

// -- Rows --------------------------------------------------------------------------------------

vix::opf::TGUID TGraafikImporter::ImportClass() const { return vix::opf::BOClassGUID(itemClass_); }

std::vector<TPersonalDataUse> TGraafikImporter::PersonalDataUses() const {
  if (toolepingKey_ != 1) return {};
  return {{cid::IBOTooleping, QStringLiteral("Uksekood"), fTooleping}};
}

void TGraafikImporter::BeginImport() {
  TBaseDataImporter::BeginImport();
  // Without a plan to confirm, or when importing into a plan, there is no confirming; action 0
  // makes ConfirmsMonth false for each month, which also switches off everything tied to deletion.
  if (!planToConfirm_ || !live_) plaanAct_ = 0;
  if (toolepingKey_ == 1)
    contracts_.LoadStored(DataManager(), [](TBOTooleping& c) { return c.Uksekood(); });
  else
    contracts_.LoadStored(DataManager(), [](TBOTooleping& c) { return c.Kood(); });
  const auto byKey = [](int key) {
    return [key](vix::opf::TBaseNamedExBO& bo) { return key == 1 ? bo.Kood() : bo.Name(); };
  };
  workTypes_.LoadStored(DataManager(), byKey(tegevusKey_));
  payTypes_.LoadStored(DataManager(), byKey(tasuliikKey_));
  if (allyksusKey_ == 1)
    subunits_.LoadStored(DataManager(), [](TBOAllyksus& y) { return y.Kood(); });
  else
    subunits_.LoadStored(DataManager(), [](TBOAllyksus& y) { return y.Name(); });
  codes_.LoadStored(DataManager(), [](TBOAnalyytikaKood& k) { return k.Kood(); });
  // Rights are set only for the live schedule; for a plan they stay empty and DayRefusal lets each
  // day through.
  rights_.reset();
  if (live_) {
    rights_.emplace(RightsOf(*DataManager().CurrentUser()));
    // Taken once per pass, so a run that goes on past midnight judges all its rows by the same
    // day.
    today_ = vix::lib::FromQDate(Now().date());
  }
  confirms_.clear();
  // Must come before the list is cleared, or the last pass's rejected items would be dropped
  // without being refreshed.
  RefreshRejected();
  rejected_.clear();
  rejectedBy_.clear();
  importedBy_.clear();
  replacedSet_.clear();
  // A null list means the replace option is off; otherwise it gathers the stored reservations
  // whose overlap was forgiven.
  replaced_ = asendaHPR_ ? std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>() : nullptr;
}

QString TGraafikImporter::DayRefusal(TIntDate day) const {
  return rights_ ? RoleDayRefusal(*rights_, day, today_) : QString();
}

IBOGraafikuItem TGraafikImporter::NewItem() {
  return NewImportObjectAs<TBOGraafikuItem>(vix::opf::BOClassGUID(itemClass_),
                                            QStringLiteral("Graafiku elementi ei saa luua"));
}

// The item must already have its contract, which is the key of the lookup. It is kept so that a
// later row lying inside it is refused as well.
void TGraafikImporter::Reject(const IBOGraafikuItem& item) {
  rejected_.push_back(item);
  rejectedBy_[item->Tooleping().get()].push_back(item);
}

void TGraafikImporter::Accept(const IBOGraafikuItem& item) {
  // A stored shift comes here once for each row that joins it; two breaks added to one shift must
  // still list it once.
  if (IsImported(item)) return;
  AddImported(item);
  importedBy_[item->Tooleping().get()].push_back(item);
}

bool TGraafikImporter::ConfirmsMonth(TBOTooleping& leping, TIntDate day) {
  if (plaanAct_ == 1) return true;
  if (plaanAct_ != 2 || !planToConfirm_) return false;
  const int aasta = vix::lib::YearOf(day), kuu = vix::lib::MonthOf(day);
  const auto key = std::pair{&leping, vix::lib::MonthNumber(aasta, kuu)};
  // The month's state is asked once for each contract and month and then remembered, so twenty
  // rows of one contract in one month cost a single query and all get the same answer.
  const auto found = confirms_.find(key);
  if (found != confirms_.end()) return found->second;
  const bool confirms = leping.GetKuuPlaaniOlek(aasta, kuu, planToConfirm_) == kpoKinnitamata;
  confirms_.emplace(key, confirms);
  return confirms;
}

IBOGraafikuItem TGraafikImporter::SoleOverlap(const vix::opf::IBOValidityInfoList& errors) {
  // Only a single objection can be forgiven. Two errors, even two overlaps, give null, and the
  // item stays invalid.
  if (!errors || errors->GetCount() != 1) return nullptr;
  return std::dynamic_pointer_cast<TBOGraafikuItem>(errors->GetItem(0)->GetSource());
}

bool TGraafikImporter::NestInto(TRow& row, const IBOGraafikuItem& container) {
  TBOGraafikuItem& item = *row.item;
  const auto minutesFrom = [&](TBOGraafikuItem& start) {
    // Rounded to whole minutes, since the difference of two moments held as fractions of a day is
    // seldom exact.
    return static_cast<std::int32_t>(vix::lib::Round((row.start - start.AlgHetk()) * 1440));
  };
  // For the comparison the row's start is relative to the container's parent, as the
  // container's own is.
  if (const IBOGraafikuItem parent = container->Parent()) item.AlgMinut.Set(minutesFrom(*parent));
  // The row may name the container itself. The test must come before the links are made, and false
  // tells the caller that nothing was attached.
  if (container->IsEqual(row.item)) return false;
  // From here the start counts from the container: with a shift from 22:00 on the 1st, a row at
  // 01:30 on the 2nd gets 210, not 90, and takes the shift's date.
  item.AlgMinut.Set(minutesFrom(*container));
  // An activity keeps its shift's date, also past midnight (the item's own rule).
  item.SetKuupaev(container->Kuupaev());
  item.SetParent(container);
  container->AddChild(row.item);
  return true;
}

bool TGraafikImporter::NestIntoImported(TRow& row, const TFieldArray& fields) {
  const auto search = [&](const std::vector<IBOGraafikuItem>& list, bool rejected) {
    // Goes backwards, so when two items could hold the row the one imported last gets it.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      const IBOGraafikuItem container = (*it)->FindContainer(row.item, row.end, row.start);
      if (!container) continue;
      if (rejected) {
        // The shift that would hold the row was not taken: neither is the row.
        LogRowError(QString::fromUtf8("Sisaldav tegevus on tagasi lükatud"), fields);
        return true;
      }
      // A nested row is carried by its container, which is already listed; ImportRow therefore
      // gives back no object for it, and true means only that the row is dealt with.
      if (!NestInto(row, container))
        AppendLog(QStringLiteral("Tegevus on juba graafikus (n) ") + container->GetCaption());
      return true;
    }
    return false;
  };
  const TBOTooleping* key = row.leping.get();
  // Accepted items go first: a row that fits both an accepted and a rejected shift is nested, not
  // refused.
  if (const auto found = importedBy_.find(key); found != importedBy_.end() && search(found->second, false)) return true;
  if (const auto found = rejectedBy_.find(key); found != rejectedBy_.end() && search(found->second, true)) return true;
  return false;
}

bool TGraafikImporter::NestIntoStored(TRow& row, const TFieldArray& fields, IBaseBO& bo) {
  TBOGraafikuItem& item = *row.item;
  // The items reaching the day: a night shift of the day before holds the small hours.
  const vix::opf::IBOList<TBOGraafikuItem> stored = row.leping->GetPaevaGraafik(item.Kuupaev(), target_);
  for (int i = 0; stored && i < stored->GetCount(); ++i) {
    const IBOGraafikuItem container = stored->GetItem(i)->FindContainer(row.item, row.end, row.start);
    if (!container) continue;
    // Joining a shift changes it: its day must be editable too.
    if (const QString refusal = DayRefusal(container->Kuupaev()); !refusal.isEmpty()) {
      Reject(row.item);
      LogRowError(refusal, fields);
      return true;
    }
    if (!NestInto(row, container)) {
      LogRowError(QStringLiteral("Tegevus on juba graafikus (e)"), fields);
      AppendLog(QString());
      return true;
    }
    vix::opf::IBOValidityInfoList errors;
    // The whole container is validated, as the new child may break its rules. On success the
    // container goes on the import list, while the caller gets the row's own item.
    if (container->IsValid(errors)) {
      Accept(container);
      bo = row.item;
    } else {
      // The child is already attached by now, so the container has to drop its changes before the
      // refusal is logged.
      container->Refresh();
      LogInvalid(errors, fields);
    }
    return true;
  }
  return false;
}

void TGraafikImporter::ImportRow(const TFieldArray& fields, IBaseBO& bo) {
  bo = nullptr;
  // 1. The contract key.
  const QString key = FieldText(fields[fTooleping]);
  // Until the item exists, a faulty row is only logged; once it has its contract, refusals also go
  // through Reject, so that rows inside it are refused too.
  if (key.isEmpty()) return;
  // 2. The start.
  if (FieldText(fields[fAlghetk]).isEmpty()) {
    LogRowError(QStringLiteral("Tegevuse alghetk on maaramata"), fields);
    return;
  }
  TIntDate day = 0;
  int startMinute = 0;
  SplitMoment(fields[fAlghetk]->AsDateTime(), day, startMinute);
  // The role's days back, as the month grid asks them.
  if (const QString refusal = DayRefusal(day); !refusal.isEmpty()) {
    LogRowError(refusal, fields);
    return;
  }
  // 3. The contract valid on the day.
  TRow row;
  int count = 0;
  // All contracts of the key are counted instead of taking the first, because one key may belong
  // to several contracts in turn; just one of them may be valid on the day.
  for (const IBOTooleping& c : contracts_.Find(key)) {
    if (!ValidOn(c->Alates(), c->Kuni(), day, false)) continue;
    row.leping = c;
    ++count;
  }
  if (count != 1) {
    LogRowError(QStringLiteral("Koodile vastab %1 toolepingut").arg(count), fields);
    AppendLog(QString());
    return;
  }
  // 4.-5. The duration.
  std::int64_t kestus = 0;
  if (tegevuseLopp_ == 1) {
    if (FieldText(fields[fKestus]).isEmpty()) {
      LogRowError(QStringLiteral("Tegevuse lopphetk/kestus on maaramata"), fields);
      return;
    }
    kestus = fields[fKestus]->AsInteger();
  } else {
    if (FieldText(fields[fLopphetk]).isEmpty()) {
      LogRowError(QStringLiteral("Tegevuse lopphetk on maaramata"), fields);
      return;
    }
    TIntDate endDay = 0;
    int endMinute = 0;
    SplitMoment(fields[fLopphetk]->AsDateTime(), endDay, endMinute);
    // Compares days only; an end earlier on the same day gives a negative duration and is caught
    // by the range check below.
    if (endDay < day) {
      LogRowError(QStringLiteral("Tegevuse lopphetk on varasem kui alghetk"), fields);
      return;
    }
    // From 22:00 on the 1st to 06:00 on the 2nd: 1 * 1440 + 360 - 1320 = 480 minutes.
    kestus = static_cast<std::int64_t>(endDay - day) * 1440 + endMinute - startMinute;
  }
  // Also refuses a duration of zero. It must stand before the narrowing to 32 bits further down,
  // as the value is held in 64 bits until then.
  if (kestus > kMaxKestus || kestus < 1) {
    LogRowError(QStringLiteral("Tegevuse lopphetk on vigane; kestus: %1").arg(kestus), fields);
    return;
  }
  // 6. The work type.
  const QString tegevus = FieldText(fields[fTegevus]);
  // An empty text isn't looked up but gives an empty list, which the next test refuses like an
  // unknown work type.
  const auto& tooliigid = tegevus.isEmpty() ? std::vector<std::shared_ptr<TBOTooliik>>() : workTypes_.Find(tegevus);
  if (tooliigid.size() != 1) {
    LogRowError(QStringLiteral("Tooliigi tuvastamine ebaonnestus"), fields);
    return;
  }
  // 7. The item.
  row.item = NewItem();
  TBOGraafikuItem& item = *row.item;
  item.SetTooleping(row.leping);
  item.SetKuupaev(day);
  item.AlgMinut.Set(startMinute);
  item.Kestus.Set(static_cast<std::int32_t>(kestus));
  item.Tooliik.Set(tooliigid.front());
  // 8.-9. Pay type and subunit.
  if (const QString text = FieldText(fields[fTasuliik]); !text.isEmpty()) {
    const auto& found = payTypes_.Find(text);
    if (found.size() != 1) {
      Reject(row.item);
      LogRowError(QStringLiteral("Tasuliigi tuvastamine ebaonnestus"), fields);
      return;
    }
    item.Tasuliik.Set(found.front());
  }
  if (const QString text = FieldText(fields[fAllyksus]); !text.isEmpty()) {
    const auto& found = subunits_.Find(text);
    if (found.size() != 1) {
      Reject(row.item);
      LogRowError(QStringLiteral("Allyksuse tuvastamine ebaonnestus"), fields);
      return;
    }
    item.Allyksus.Set(found.front());
  }
  // 10. Analytics codes valid on the day.
  if (HasValue(fields[fAnalyytika])) {
    // One code that is unknown, ambiguous or out of its period on the day rejects the whole row,
    // not just that code.
    for (const QString& code : SplitAnalyytika(FieldText(fields[fAnalyytika]), eraldaja_)) {
      IBOAnalyytikaKood kood;
      int n = 0;
      for (const IBOAnalyytikaKood& k : codes_.Find(code)) {
        if (!ValidOn(k->Alates(), k->Kuni(), day, true)) continue;
        kood = k;
        ++n;
      }
      if (n != 1) {
        Reject(row.item);
        LogRowError(QStringLiteral("Analyytikakoodi \"%1\" tuvastamine ebaonnestus").arg(code), fields);
        return;
      }
      item.GetItemAnalyytika()->Add(kood);
    }
  }
  // 11. Inside an activity of this run.
  row.start = day + startMinute / 1440.0;
  row.end = row.start + static_cast<double>(kestus) / 1440.0;
  // Tried before the item is validated alone, because an activity inside a shift of this run is
  // part of that shift and not a separate item beside it.
  if (NestIntoImported(row, fields)) return;
  // 12.-13. Inside a stored item of the day.
  const bool confirmDelete = kustutaGraafik_ && ConfirmsMonth(*row.leping, day);
  // Confirming deletes the month's schedule from its first day.
  if (confirmDelete) {
    // For a row on the 15th the role must be allowed to change the 1st as well, since the deletion
    // reaches back that far.
    if (const QString refusal = DayRefusal(vix::lib::EncodeDate(vix::lib::YearOf(day), vix::lib::MonthOf(day), 1));
        !refusal.isEmpty()) {
      Reject(row.item);
      LogRowError(refusal, fields);
      return;
    }
  }
  // Skipped when the month is to be deleted: an activity joined to a stored shift would go with
  // it.
  if (lisaGraafikusse_ && !confirmDelete && NestIntoStored(row, fields, bo)) return;
  // 14. The item on its own; a single overlap may be forgiven.
  vix::opf::IBOValidityInfoList errors;
  bool ok = item.IsValid(errors);
  if (!ok) {
    if (const IBOGraafikuItem other = SoleOverlap(errors)) {
      if (confirmDelete) {
        // The stored item will be deleted with its month, so its overlap doesn't matter; an
        // overlap with anything else still refuses the row.
        ok = IsStoredRoot(*other) && !item.Parent();
      } else if (asendaHPR_) {
        const IBOTooliik otherTyyp = other->Tooliik();
        // All conditions must hold: a top-level item of the reserved work type, of the sickness
        // kind, on a day the role may change, because the reservation is to give way to the row.
        if (!other->Parent() && otherTyyp && otherTyyp->GetID() == kHaigusperioodiReserveeringId &&
            otherTyyp->Liik() == tlHaigus && DayRefusal(other->Kuupaev()).isEmpty()) {
          ok = true;
          // Several rows may overlap the same reservation; the set lets it into the list only
          // once.
          if (replaced_ && replacedSet_.insert(other.get()).second) replaced_->Add(other);
        }
      }
    }
  }
  // 15. A plan: the person free in it.
  if (ok && !live_) {
    IBOGraafikuItem conflicting;
    // Asked of the person, not the contract, so that another contract of the same person counts
    // too. Without a person the check is skipped.
    IGraafikuIsik* isik = GraafikuIsik(row.leping->Isik());
    if (isik && !isik->IsItemVaba(row.item, target_, conflicting)) {
      Reject(row.item);
      LogRowError(QStringLiteral("Isik ei ole vaba (") + (conflicting ? conflicting->GetCaption() : QString()) + u')',
                  fields);
      AppendLog(QString());
      return;
    }
  }
  // 16.
  if (ok) {
    Accept(row.item);
    bo = row.item;
    return;
  }
  Reject(row.item);
  LogInvalid(errors, fields);
}

// -- The post-check ----------------------------------------------------------------------------

void TGraafikImporter::PostCheck() {
  AppendLog(QString());
  AppendLog(QStringLiteral(" --- JARELKONTROLL ---"));
  AppendLog(QString());
  const vix::opf::IAnyBOList list = ImportedItems();
  const int n = list->GetCount();
  std::vector<IBOGraafikuItem> items;
  items.reserve(static_cast<size_t>(n));
  // A copy of the list, so that positions stay valid while items are marked; the import list
  // itself is changed only once, at the end.
  for (const IBaseBO& bo : list->Items()) items.push_back(std::static_pointer_cast<TBOGraafikuItem>(bo));
  std::unordered_set<const vix::opf::TBaseBO*> removed;
  const auto remove = [&](const IBOGraafikuItem& item) {
    removed.insert(item.get());
    item->Refresh();
  };

  // The contracts' own activities in list order (before any is refreshed).
  std::unordered_map<const TBOTooleping*, std::vector<int>> byContract;
  // The position of each activity among those of its own contract: contracts A, B, A give 0, 0, 1,
  // and A's list is then 0, 2. Together with contractOf it is noted now, so the later loops don't
  // depend on items that have been refreshed.
  std::vector<int> place(static_cast<size_t>(n), 0);
  std::vector<const TBOTooleping*> contractOf(static_cast<size_t>(n), nullptr);
  for (int i = 0; i < n; ++i) {
    contractOf[static_cast<size_t>(i)] = items[static_cast<size_t>(i)]->Tooleping().get();
    std::vector<int>& own = byContract[contractOf[static_cast<size_t>(i)]];
    place[static_cast<size_t>(i)] = static_cast<int>(own.size());
    own.push_back(i);
  }

  // Each activity validated again, now that all are known.
  for (int i = n - 1; i >= 0; --i) {
    const IBOGraafikuItem& a = items[static_cast<size_t>(i)];
    vix::opf::IBOValidityInfoList errors;
    if (a->IsValid(errors)) continue;
    if (const IBOGraafikuItem other = SoleOverlap(errors)) {
      // The exemptions of ImportRow are repeated here, otherwise the overlaps forgiven there would
      // remove the same activities now.
      if (replacedSet_.count(other.get()) > 0) continue;
      const IBOTooleping leping = a->Tooleping();
      if (kustutaGraafik_ && leping && ConfirmsMonth(*leping, a->Kuupaev()) && IsStoredRoot(*other) && !a->Parent())
        continue;
    }
    AppendLog(FullName(*a) + u' ' + DayAndCaption(*a));
    AppendLog(ErrorText(errors));
    remove(a);
  }

  // Overlaps among the activities of one contract, each against the earlier ones.
  for (int i = n - 1; i >= 1; --i) {
    const IBOGraafikuItem& a = items[static_cast<size_t>(i)];
    if (removed.count(a.get()) > 0) continue;
    const std::vector<int>& own = byContract[contractOf[static_cast<size_t>(i)]];
    const std::int64_t a1 = a->AlgMinutAbs(), a2 = a->LopMinutAbs();
    bool found = false;
    for (int k = place[static_cast<size_t>(i)] - 1; k >= 0; --k) {
      const IBOGraafikuItem& b = items[static_cast<size_t>(own[static_cast<size_t>(k)])];
      if (removed.count(b.get()) > 0) continue;
      // Touching ends don't overlap: 480 to 720 and 720 to 960 fail the test, as 720 is not less
      // than 720.
      if (!(b->AlgMinutAbs() < a2 && a1 < b->LopMinutAbs())) continue;
      if (!found) {
        AppendLog(FullName(*a) + QStringLiteral(": vahetused kattuvad"));
        AppendLog(QStringLiteral(" - ") + DayAndCaption(*a));
        found = true;
      }
      AppendLog(QStringLiteral(" - ") + DayAndCaption(*b));
      remove(b);
    }
    // Removed only after the inner loop, so that it is first held against all earlier ones. With
    // 8-12, 11-15 and 14-18, the last removes the second and itself, and the first stays because
    // its only rival is gone.
    if (found) remove(a);
  }

  RemoveImported(removed);
  // Keeps the lists by contract in step with the import list, so that neither holds a removed
  // activity.
  for (auto& [leping, own] : importedBy_)
    own.erase(std::remove_if(own.begin(), own.end(),
                             [&](const IBOGraafikuItem& item) { return removed.count(item.get()) > 0; }),
              own.end());
}

void TGraafikImporter::EndImport() {
  // Must run before the base class closes the import, while activities can still be taken off the
  // list and logged.
  PostCheck();
  TBaseDataImporter::EndImport();
}

vix::opf::IBOList<TBOGraafikuItem> TGraafikImporter::GetItems() const {
  auto out = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
  // Starts from the selected items, not all imported ones, so activities left unselected are not
  // given out.
  const vix::opf::IAnyBOList selected = SelectedItems();
  for (const IBaseBO& bo : selected->Items())
    if (auto item = std::dynamic_pointer_cast<TBOGraafikuItem>(bo)) out->Add(item);
  return out;
}

// -- The analytics column ----------------------------------------------------------------------

QStringList TGraafikImporter::SplitAnalyytika(const QString& text, QChar separator) {
  QStringList parts;
  // Besides the chosen separator, a space and any control character such as a tab divide the
  // codes, and a run of them gives no empty parts.
  const auto isSeparator = [separator](QChar c) { return c == separator || c.unicode() <= u' '; };
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    while (i < n && isSeparator(text[i])) ++i;
    if (i >= n) break;
    QString part;
    // Quotes let a code hold separators: with a semicolon as separator, A1; "B 2";"C""3" gives A1,
    // B 2 and C"3. A quote left open runs to the end of the text.
    if (text[i] == u'"') {
      ++i;
      while (i < n) {
        if (text[i] == u'"') {
          if (i + 1 < n && text[i + 1] == u'"') {
            part += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        part += text[i++];
      }
    }
    while (i < n && !isSeparator(text[i])) part += text[i++];
    // Text directly after a closing quote has been joined to the same part, so "AB"C gives ABC; a
    // lone pair of quotes gives an empty part.
    parts << part;
  }
  return parts;
}

}  // namespace qor
