/*
 * Takes an activity from the setup values to saved schedule items. The setters keep the work type,
 * times and asks in the model until leaving the setup page writes them into one template item.
 * Each contract then gets its own copy, which is validated and, on a lone overlap, run through the
 * chosen overlap policy; the outcome becomes a result row, produced in one run when everything is
 * fixed or one by one by the data entry. Placing can already change existing schedule items in
 * memory, so a row that leaves the list unsaved has to pass through Undo. The save takes only
 * ticked rows, and results_ is emptied after it has returned.
 */
#include "views/wizards/wizaddtoo.h"

#include <algorithm>
#include <set>

#include "dm/dm.h"
#include "lib/exception.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "model/strconstee.h"
#include "model/sysbo.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"
#include "opf/questions.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grgenereerimine.h"
#include "schedule/listconvert.h"
#include "schedule/scheduleinternal.h"
#include "schedule/userrights.h"
#include "views/base/guitypes.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IBOList;

namespace {

// 36 hours: a duration may run past a full day, but only by half a day more.
constexpr int kMaxKestus = 2160;

// An item without a work type counts as tlToo, so Inside accepts it as a shift that can hold a
// child.
TTegevuseLiik KindOf(const IBOTooliik& tooliik) { return tooliik ? tooliik->Liik() : tlToo; }

// Minutes since day 0 as a moment.
vix::TDateTime Moment(std::int64_t minutes) { return static_cast<double>(minutes) / 1440.0; }

// The ends are exclusive, so items that merely touch do not overlap: 480-600 and 600-720 fail on
// 600 < 600. Follow relies on this when it starts an activity exactly where another ends.
bool SpansOverlap(std::int64_t a1, std::int64_t a2, std::int64_t b1, std::int64_t b2) { return a1 < b2 && b1 < a2; }

// A variant comparison: nothing before a value, texts as texts, the rest as numbers.
int CompareValues(const vix::opf::TVariant& a, const vix::opf::TVariant& b) {
  // Two empty values give 0 and compare equal; a lone empty one gives 0 - 1 = -1 and sorts first.
  if (a.IsEmptyOrNull() || b.IsEmptyOrNull()) return int(!a.IsEmptyOrNull()) - int(!b.IsEmptyOrNull());
  if (a.IsString() && b.IsString()) return QString::localeAwareCompare(a.ToString(), b.ToString());
  // A text against a number is not converted: the text side gets -1 and sorts first, which keeps
  // mixed columns in a consistent order.
  if (a.IsString() || b.IsString()) return int(b.IsString()) - int(a.IsString());
  const double x = a.ToDouble(), y = b.ToDouble();
  return x < y ? -1 : (y < x ? 1 : 0);
}

}  // namespace

// The env parameter has been moved into the base by the time too_ is built, so the template must
// be made through the member env_.
TAddTooWizardModel::TAddTooWizardModel(TWizardEnv env, IBOFilter filter)
    : TDayWizardModel(std::move(env), std::move(filter), vix::NoDate),
      too_(vix::opf::NewBOOf<TBOGraafikuItem>(env_.Dm)) {
  // Keeps the rule SetTooliik also follows: the work type is asked exactly when tegevus_ is null.
  asked_.Tooliik = true;  // no work type yet
}

TAddTooWizardModel::~TAddTooWizardModel() {
  // An exception leaving a destructor would end the program, so a failing refresh is stopped here.
  try {
    ClearRows();
  } catch (...) {  // a refresh failing while the wizard goes: the next read of the day reloads it
  }
}

// -- The setup page ---------------------------------------------------------------------------

bool TAddTooWizardModel::IsTimeKind(const IBOTooliik& tooliik) {
  // Null is neither a time kind nor a whole-day kind, and tlVahetus belongs to neither group too.
  // Callers that treat a missing work type like a time kind test for null themselves.
  if (!tooliik) return false;
  const TTegevuseLiik k = tooliik->Liik();
  return k == tlToo || k == tlLahetus || k == tlTooluus || k == tlKellTagasi;
}

bool TAddTooWizardModel::IsWholeDayKind(const IBOTooliik& tooliik) {
  if (!tooliik) return false;
  const TTegevuseLiik k = tooliik->Liik();
  return k == tlPuhkus || k == tlHaigus || k == tlPeatatud || k == tlPuudumine;
}

bool TAddTooWizardModel::TimesEnabled() const { return !tegevus_ || IsTimeKind(tegevus_); }
bool TAddTooWizardModel::ExtrasEnabled() const { return !IsWholeDayKind(tegevus_); }

// The member is set first because TimesEnabled at the end reads it. A null work type only switches
// its ask on: the times, subunit, pay type, codes and their asks stay as they were.
void TAddTooWizardModel::SetTooliik(const IBOTooliik& tooliik) {
  tegevus_ = tooliik;
  asked_.Tooliik = !tooliik;
  if (!tooliik) return;
  // A pay type chosen earlier wins over the work type's own one.
  if (tooliik->Liik() == tlToo && !tasuliik_) tasuliik_ = tooliik->Tasuliik();
  times_.TakeFrom(tooliik);
  if (IsWholeDayKind(tooliik)) {
    yksus_.reset();
    tasuliik_.reset();
    // The codes live on the template item itself, not in a member of the model, so they are
    // cleared there.
    if (auto codes = too_->GetItemAnalyytika()) codes->Clear();
    asked_.Yksus = asked_.Tasuliik = false;
    asked_.AnalCount = 0;
  }
  // Also reached for tlVahetus, whose times come from the work type and are therefore not asked.
  if (!TimesEnabled()) asked_.AlgKell = asked_.LopKell = asked_.Kestus = false;
}

void TAddTooWizardModel::PickTooliik() {
  // A cancelled pick skips the call, so the old work type survives; calling SetTooliik with null
  // instead would turn the work type into an asked one.
  if (auto picked = env_.UI.PickFromList(env_.Dm.GetWorkTypes(0x1FF, 2, 2, 2)))
    SetTooliik(std::dynamic_pointer_cast<TBOTooliik>(picked));
}

vix::opf::IAnyBOList TAddTooWizardModel::AllyksusteList() const {
  // An empty own list is treated like none, so the user is not left with a picker that offers
  // nothing.
  if (auto user = std::dynamic_pointer_cast<TBOSysUser>(env_.Dm.GetCurrentUser()))
    if (vix::opf::IAnyBOList own = user->GetAllyksused(); own && own->GetCount() > 0) return own;
  return env_.Dm.GetTopSubunits();
}

void TAddTooWizardModel::PickAllyksus() {
  if (auto picked = env_.UI.PickFromList(AllyksusteList())) yksus_ = std::dynamic_pointer_cast<TBOAllyksus>(picked);
}

void TAddTooWizardModel::PickTasuliik() {
  if (auto picked = env_.UI.PickFromList(env_.Dm.GetPayTypes()))
    tasuliik_ = std::dynamic_pointer_cast<TBOTasuliik>(picked);
}

void TAddTooTimes::SetAlg(int minutes) {
  Alg = minutes;
  // An end at or before the start is read as the next day: 22:00 to 6:00 is 360 - 1320 + 1440 =
  // 480 minutes, and equal times give 1440. The result never exceeds a day, so a longer duration
  // is lost once the start or end is edited.
  Kestus = Lop > Alg ? Lop - Alg : Lop - Alg + 1440;
}

void TAddTooTimes::SetLop(int minutes) {
  Lop = minutes;
  Kestus = Lop > Alg ? Lop - Alg : Lop - Alg + 1440;
}

void TAddTooTimes::SetKestus(int minutes) {
  // The clamp comes before the end is worked out, so the end always matches the stored duration.
  // With a start of 480, an entry of 3000 becomes 2160 and the end (480 + 2160) % 1440 = 1200,
  // which is 20:00 a day later.
  Kestus = std::clamp(minutes, 0, kMaxKestus);
  Lop = (Alg + Kestus) % 1440;
}

void TAddTooTimes::Set(int alg, int kestus) {
  Alg = alg;
  // Stored as given, without the limit of SetKestus. A whole day, 0 for 1440 minutes, gets the end
  // 0, so the end alone cannot tell a full day from an empty one; Kestus has to be read.
  Kestus = kestus;
  Lop = (Alg + Kestus) % 1440;
}

bool TAddTooTimes::TakeFrom(const IBOTooliik& tooliik) {
  if (TAddTooWizardModel::IsWholeDayKind(tooliik)) {
    Set(0, 1440);
    return true;
  }
  if (tooliik && tooliik->Liik() == tlVahetus) {
    // A negative start in the work type is raised to midnight; the duration is taken unchanged.
    Set(std::max(tooliik->AlgMinut(), 0), tooliik->Kestus());
    return true;
  }
  return false;
}

void TAddTooWizardModel::SetAlgKell(int minutes) { times_.SetAlg(minutes); }
void TAddTooWizardModel::SetLopKell(int minutes) { times_.SetLop(minutes); }
void TAddTooWizardModel::SetKestus(int minutes) { times_.SetKestus(minutes); }

int TAddTooWizardModel::KestusMinutes(const QString& text) {
  // Completion runs before the blank check and the parsing, so the parser sees the finished text
  // and not what was typed.
  const QString completed = CompleteTimeText(text);
  if (completed.trimmed().isEmpty()) return -1;
  try {
    const int minutes = ParseTimeToMinutes(completed);
    return minutes < 0 ? -1 : minutes;
  } catch (const vix::Exception&) {
    // A parse failure becomes -1, not 0, because 0 is a valid duration that KestusLeft would
    // store.
    return -1;
  }
}

void TAddTooWizardModel::KestusLeft(const QString& text) {
  if (const int minutes = KestusMinutes(text); minutes >= 0) SetKestus(minutes);
}

// The hours are not wrapped at 24, so durations read correctly: 90 gives "1:30" and 2160 gives
// "36:00".
QString TAddTooWizardModel::TimeText(int minutes) { return QString::asprintf("%d:%.2d", minutes / 60, minutes % 60); }

std::shared_ptr<TTooHItemAnalyytika> TAddTooWizardModel::FixedCodes() const { return too_->GetItemAnalyytika(); }

bool TAddTooWizardModel::AddFixedCode() {
  // The picker is given the date to choose codes for, so the date has to be known first.
  if (Kuupaev() == vix::NoDate) {
    env_.UI.Questions().Error(
        QStringLiteral("Enne analüütikakoodide valikut sisesta palun kuupäev millele soovid tegevust lisada!"));
    return false;
  }
  if (auto code = std::dynamic_pointer_cast<TBOAnalyytikaKood>(env_.UI.PickAnalyticsCode(Kuupaev())))
    FixedCodes()->Add(code);
  // Also true when the pick was cancelled; false means only that the date is missing.
  return true;
}

void TAddTooWizardModel::RemoveFixedCode(int index) {
  const auto codes = FixedCodes();
  // An index outside the list, such as -1 for no selection, is ignored.
  if (index >= 0 && index < codes->GetCount()) codes->Remove(codes->GetItem(index));
}

// Copies the model's values into the template that NewActivity clones, so it must run before any
// row is made. The analytics codes are absent here because they are edited directly on the
// template.
void TAddTooWizardModel::ApplyTemplate() {
  too_->SetKuupaev(Kuupaev());
  too_->Tooliik.Set(tegevus_);
  too_->Tasuliik.Set(tasuliik_);
  too_->Allyksus.Set(yksus_);
  too_->AlgMinut.Set(times_.Alg);
  too_->Kestus.Set(times_.Kestus);
}

// -- The settings page --------------------------------------------------------------------------

std::vector<int> TAddTooWizardModel::OverlapChoices() const {
  // Any one of the three time asks is enough to offer all four policies; with fixed times only
  // replacing and skipping remain.
  const bool timeAsked = asked_.AlgKell || asked_.LopKell || asked_.Kestus;
  if ((!tegevus_ || IsTimeKind(tegevus_)) && timeAsked) return {atoFollow, atoInside, atoReplace, atoSkip};
  return {atoReplace, atoSkip};
}

QString TAddTooWizardModel::OverlapCaption(int value) {
  switch (value) {
    case atoFollow:
      return QStringLiteral("lisa uus tegevus olemasolevale järgneva tegevusena");
    case atoInside:
      return QStringLiteral("lisa uus tegevus olemasoleva tegevuse alamtegevusena");
    case atoReplace:
      return QStringLiteral("kustuta olemasolev tegevus ja lisa uus");
    case atoSkip:
      return QStringLiteral("ära uut tegevust lisa, säilita olemasolev");
    default:
      return {};
  }
}

const QStringList& TAddTooWizardModel::FitCaptions() {
  static const QStringList captions{QStringLiteral("pikenda olemasolevat tegevust"),
                                    QStringLiteral("lühenda uut tegevust"), QStringLiteral("ära lisa uut tegevust")};
  return captions;
}

// -- Pages -------------------------------------------------------------------------------------

int TAddTooWizardModel::BasePage(int page) {
  switch (page) {
    case atpSetup:
      return wpSetup;
    case atpItems:
      return wpItems;
    case atpConfirm:
      return wpConfirm;
    default:
      // The settings page has no counterpart in the base class; -1 tells the callers to handle it
      // themselves.
      return -1;
  }
}

QString TAddTooWizardModel::PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const {
  (void)okCaption, (void)cancelCaption;
  switch (page) {
    case atpSetup:
      return QStringLiteral(
          "Palun sisesta tegevuse andmed mida soovid graafikusse lisada. Märgi linnukesega need andmed mida soovid iga "
          "töötaja kohta eraldi küsida.");
    case atpConf:
      return QStringLiteral("Palun määra andmete sisestamise seaded.");
    case atpItems:
      return QStringLiteral("Palun vali töölepingud millele soovid tegevust graafikusse lisada.");
    case atpConfirm:
      return QStringLiteral("Palun märgi linnukesega need tegevused mida soovid salvestada.");
    default:
      return {};
  }
}

bool TAddTooWizardModel::PageIsComplete(int page) const {
  if (page == atpConf) {
    const std::vector<int> choices = OverlapChoices();
    // atoNone is in no offered list, so the page stays incomplete until a policy is chosen, and
    // also when a change on the setup page has withdrawn the chosen one.
    if (std::find(choices.begin(), choices.end(), overlap_) == choices.end()) return false;
    // The fit policy matters only for atoInside; there atfNone (-1) fails the range test and keeps
    // the page incomplete.
    return overlap_ != atoInside || (fit_ >= atfLengthen && fit_ <= atfSkip);
  }
  const int base = BasePage(page);
  return base < 0 || base == wpConfirm || TWizardModel::PageIsComplete(base);
}

bool TAddTooWizardModel::PageLeaving(int page, bool forward) {
  if (page == atpSetup && forward) return LeaveSetup();
  // Without rows there is nothing to lose, so going back asks nothing. Clearing them here also
  // means that the next forward entry starts from an empty list.
  if (page == atpConfirm && !forward && !results_.empty()) {
    if (!env_.UI.Questions().Confirm(
            QStringLiteral("Tagasi eelmise sammu juurde minnes tühistatakse juba sisestatud andmed.\r\nKas soovid "
                           "siiski minna tagasi eelmise sammu juurde?")))
      return false;
    ClearRows();
  }
  return true;
}

bool TAddTooWizardModel::LeaveSetup() {
  // Runs before the checks, so the template takes the current values even when the page then
  // refuses to be left. A later attempt writes them again.
  ApplyTemplate();
  vix::opf::IUserQuestions& q = env_.UI.Questions();
  if (Kuupaev() == vix::NoDate) {
    q.Error(QStringLiteral("Palun vali mis kuupäevale soovid tegevust sisestada!"));
    return false;
  }
  if (!TWizardModel::PageLeaving(wpSetup, true)) return false;  // the lock date, then the role's day limit
  // With no work type chosen this is false, and both the duration check and the midnight question
  // are skipped.
  if (IsTimeKind(tegevus_)) {
    // A duration of 0 passes only when the duration itself is asked; asking for the start or end
    // does not lift this check.
    if (!asked_.Kestus && times_.Kestus == 0) {
      q.Message(QStringLiteral("Palun sisesta tegevuse algus ja kestus või määra, et see küsitakse."));
      return false;
    }
    if (times_.Alg == 0 && !asked_.AlgKell &&
        !q.Confirm(QStringLiteral("Tegevuse algusajaks on märgitud kell 00:00 (südaöö). Kas see on õige algusaeg?")))
      return false;
  }
  return true;
}

void TAddTooWizardModel::PageShown(int page, bool forward) {
  if (page == atpConf && forward) {
    const std::vector<int> choices = OverlapChoices();
    if (std::find(choices.begin(), choices.end(), overlap_) == choices.end()) overlap_ = atoNone;
    return;
  }
  if (page == atpConfirm && forward) {
    // Generating needs no answers from the user, so it runs only when no ask is left; otherwise
    // the widget's callback collects the values per employee.
    if (AllFixed()) {
      bool done = false;
      env_.UI.RunWithProgress(
          [this, &done](vix::opf::IProgressIndicator& indicator) { done = DoGenerateGraafik(indicator); });
      // Rows added before the cancel stay in the list and can still be reviewed and saved.
      if (!done) env_.UI.Questions().Message(QStringLiteral("Graafikute genereerimine katkestati!"));
    } else if (RunDataEntry) {
      RunDataEntry();
    }
    return;
  }
  const int base = BasePage(page);
  if (base >= 0) TWizardModel::PageShown(base, forward);
}

QStringList TAddTooWizardModel::FixedValueTexts() const {
  QStringList texts;
  // No ask flag is tested here because a set work type is never asked; SetTooliik keeps the two
  // opposed.
  if (tegevus_) texts << tegevus_->Name();
  if (!asked_.Yksus && yksus_) texts << yksus_->Name();
  if (!asked_.Tasuliik && tasuliik_) texts << tasuliik_->Name();
  const auto codes = FixedCodes();
  if (asked_.AnalCount == 0 && codes && codes->GetCount() > 0) {
    QStringList names;
    for (int i = 0; i < codes->GetCount(); ++i) names << codes->GetItem(i)->GetCaption();
    texts << names.join(QStringLiteral(", "));
  }
  return texts;
}

bool TAddTooWizardModel::AllFixed() const {
  return tegevus_ && !asked_.AlgKell && !asked_.LopKell && !asked_.Kestus && !asked_.Yksus && !asked_.Tasuliik &&
         asked_.AnalCount == 0;
}

vix::opf::IAnyBOList TAddTooWizardModel::DataEntryWorkTypes() const {
  const bool timeAsked = asked_.AlgKell || asked_.LopKell || asked_.Kestus;
  // One bit per kind, shifted by the kind's enum value. The two masks share no kind, so the policy
  // and the time asks decide which group the dialog offers.
  const std::uint16_t mask =
      overlap_ == atoInside || timeAsked
          ? static_cast<std::uint16_t>((1U << tlToo) | (1U << tlLahetus) | (1U << tlTooluus) | (1U << tlKellTagasi))
          : static_cast<std::uint16_t>((1U << tlPuhkus) | (1U << tlHaigus) | (1U << tlPeatatud) | (1U << tlVahetus) |
                                       (1U << tlPuudumine));
  return env_.Dm.GetWorkTypes(mask, 2, 2, 2);
}

// -- Placing -------------------------------------------------------------------------------------

IBOGraafikuItem TAddTooWizardModel::NewActivity(const IBOToolepinguLisa& annex) const {
  // Every contract needs an item of its own: placing moves, shortens or attaches the item, and
  // doing that to the template would leak into the next contract.
  auto copy = vix::opf::NewBOOf<TBOGraafikuItem>(env_.Dm);
  copy->AssignFrom(too_);
  copy->SetKuupaev(too_->Kuupaev());
  if (annex) copy->SetTooleping(annex->Tooleping());
  return copy;
}

// Validates the activity first and runs a policy only for a lone overlap. The activity must
// already have its contract, whose day items the policies work on. Vead stays filled even when a
// policy then places the activity, so Lisatav and not an empty Vead tells success.
TAddTooRow TAddTooWizardModel::Place(const IBOGraafikuItem& item) {
  TAddTooRow row;
  row.Item = item;
  vix::opf::IBOValidityInfoList errors;
  if (item->IsValid(errors)) {
    row.Lisatav = true;
    return row;
  }
  row.Vead = errors;
  // Only a single overlap with an existing item runs the policy.
  if (!errors || errors->GetCount() != 1 || errors->GetItem(0)->GetKind() != vix::opf::ekAdded) return row;
  const IBOTooleping leping = item->Tooleping();
  const IBOList<TBOGraafikuItem> dayItems = leping->GetPaevaItems(item->Kuupaev(), nullptr);
  switch (overlap_) {
    case atoFollow:
      row.Lisatav = Follow(row, dayItems);
      break;
    case atoInside:
      row.Lisatav = Inside(row);
      break;
    case atoReplace:
      row.Lisatav = Replace(row, dayItems);
      break;
    case atoSkip:
      row.Teade = QStringLiteral("Tegevust ei lisata graafikusse kuna on olemas sellega kattuv vahetus.");
      break;
    default:
      break;
  }
  return row;
}

// Moves the activity to the end of what it collides with, then has the contract confirm that the
// new span is free. Only a confirmed move changes the item; a refusal leaves its day and start
// untouched.
bool TAddTooWizardModel::Follow(TAddTooRow& row, const IBOList<TBOGraafikuItem>& dayItems) {
  const IBOGraafikuItem& a = row.Item;
  const std::int64_t a1 = a->AlgMinutAbs(), a2 = a->LopMinutAbs();
  const std::int32_t kestus = a->Kestus();
  std::int64_t t = a1;
  for (int i = 0; dayItems && i < dayItems->GetCount(); ++i) {
    const IBOGraafikuItem other = dayItems->GetItem(i);
    const std::int64_t o1 = other->AlgMinutAbs(), o2 = other->LopMinutAbs();
    // For an activity of 600-720, an item 540-660 overlaps and moves t to 660, and one of 660-780
    // moves it to 780. An item starting exactly at 780 no longer meets the original span, but o1
    // == t catches it. The list is walked once, so such a chain relies on the items coming in
    // order of start.
    if ((SpansOverlap(a1, a2, o1, o2) || o1 == t) && o2 > t) t = o2;
  }
  // Splits the absolute minute back into day and minute of day, so a move past midnight changes
  // the date: 3 * 1440 + 90 gives day 3, minute 90.
  const auto day = static_cast<TIntDate>(t / 1440);
  const auto minute = static_cast<std::int32_t>(t % 1440);
  // An item that begins after a gap too short for the activity was not jumped over above; this
  // check finds it and the activity is refused.
  if (a->Tooleping()->IsAegVaba(day, minute, kestus)) {
    a->SetKuupaev(day);
    a->AlgMinut.Set(minute);
    return true;
  }
  row.Teade = QStringLiteral("Ei õnnestunud tegevust hilisemaks nihutada, olemas kattuv vahetus ka ajavahemikus ") +
              vix::lib::FormatDateTime(QStringLiteral("d.m.yyyy h:nn"), Moment(t)) + QStringLiteral(" kuni ") +
              vix::lib::FormatDateTime(QStringLiteral("d.m.yyyy h:nn"), Moment(t + kestus));
  return false;
}

// Finds the item the activity collides with and makes the activity its child. The fit policy comes
// into play only when the activity does not lie wholly within that item.
bool TAddTooWizardModel::Inside(TAddTooRow& row) {
  const IBOGraafikuItem& a = row.Item;
  const IBOTooleping leping = a->Tooleping();
  IBOGraafikuItem h;
  leping->IsItemVaba(a, nullptr, h);  // the item it collides with
  // The fallback kind only gives the variable a value; the test below refuses a missing item by
  // itself.
  const TTegevuseLiik kind = h ? KindOf(h->Tooliik()) : tlPuhkus;
  if (!h || (kind != tlToo && kind != tlLahetus && kind != tlVahetus)) {
    row.Teade = QStringLiteral("Vahetusele ei saa alamtegevusi lisada.");
    return false;
  }
  const std::int64_t a1 = a->AlgMinutAbs(), a2 = a->LopMinutAbs(), h1 = h->AlgMinutAbs(), h2 = h->LopMinutAbs();
  if (a1 >= h1 && a2 <= h2) return MakeChild(row, h);
  // Difference of the two ends: an activity until 18:30 in a shift until 17:00 gives 90.
  const auto over = static_cast<std::int32_t>(a2 - h2);
  switch (fit_) {
    case atfLengthen: {
      // Only the added stretch after the shift's present end is checked; the shift itself already
      // occupies the rest.
      if (!leping->IsAegVaba(static_cast<TIntDate>(h2 / 1440), static_cast<std::int32_t>(h2 % 1440), over)) {
        row.Teade = QStringLiteral("Vahetust ei saa pikendada kuni ") +
                    vix::lib::FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), Moment(a2)) +
                    QStringLiteral(" olemas kattuv vahetus.");
        return false;
      }
      // Checked before the shift is lengthened, so a clash with one of its direct children refuses
      // the activity while the shared shift is still unchanged.
      for (int i = 0; i < h->ChildCount(); ++i) {
        const IBOGraafikuItem child = h->GetChild(i);
        if (SpansOverlap(a1, a2, child->AlgMinutAbs(), child->LopMinutAbs())) {
          row.Teade = QStringLiteral("Ei saa alamtegevust lisada kuna juba on olemas kattuv alamtegevus.");
          return false;
        }
      }
      // The shift must grow before MakeChild, which searches it for a container holding the whole
      // activity.
      h->Kestus.Set(h->Kestus() + over);
      if (MakeChild(row, h)) {
        // Set only on success. It makes the save store the shift in place of the activity, and
        // lets Undo find the shift when the row is dropped.
        row.Pikendatud = h;
        return true;
      }
      // The row does not record the shift on this path, so Undo could not restore it; the added
      // minutes are taken back here by reading the stored state. A shift that is itself new has no
      // stored state to read.
      if (h->GetState() != vix::opf::boNew) h->Refresh();
      return false;
    }
    case atfShorten:
      // Something must remain: a 240 minute activity that runs 90 over becomes 150, while one
      // running 240 over would have no minutes left and is refused.
      if (over < a->Kestus()) {
        a->Kestus.Set(a->Kestus() - over);
        return MakeChild(row, h);
      }
      row.Teade = QStringLiteral("Tegevust ei lisata kuna lühendatud tegevus ei anna tööaega.");
      return false;
    default:
      row.Teade = QStringLiteral("Tegevust ei lisata kuna see ei mahu olemasoleva tegevuse sisse.");
      return false;
  }
}

bool TAddTooWizardModel::MakeChild(TAddTooRow& row, const IBOGraafikuItem& shift) {
  const IBOGraafikuItem& a = row.Item;
  // Taken before the start is rewritten, since the absolute times derive from it. The new start
  // counts from the container: in a shift from 22:00 (1320), an activity at 1:00 the next day
  // (1500) starts at 180.
  const std::int64_t a1 = a->AlgMinutAbs(), a2 = a->LopMinutAbs();
  // The container may be the shift or an item nested in it, so the overlap check below has to look
  // at the children of p, not of the shift.
  const IBOGraafikuItem p = shift->FindContainer(a, a->LopHetk(), a->AlgHetk());
  if (!p) {
    row.Teade = QStringLiteral("Sobiva vahetuse leidmine ebaõnnestus.");
    return false;
  }
  for (int i = 0; i < p->ChildCount(); ++i) {
    const IBOGraafikuItem child = p->GetChild(i);
    if (SpansOverlap(a1, a2, child->AlgMinutAbs(), child->LopMinutAbs())) {
      row.Teade = QStringLiteral("Ei saa tegevust lisada kuna on olemas kattuv alamtegevus: ") + child->GetCaption();
      return false;
    }
  }
  // A child counts its start from its parent's and keeps the shift's day: the tree's day
  // is the root's, whatever day the activity's moment falls on.
  a->AlgMinut.Set(static_cast<std::int32_t>(a1 - p->AlgMinutAbs()));
  a->SetKuupaev(p->Kuupaev());
  // From here on the existing tree holds the new activity in memory; Undo recognises this by the
  // activity having a parent.
  p->AddChild(a);
  return true;
}

// Only collects what the save should delete; nothing is removed from the schedule here, so
// dropping the row needs no repair.
bool TAddTooWizardModel::Replace(TAddTooRow& row, const IBOList<TBOGraafikuItem>& dayItems) {
  const IBOGraafikuItem& a = row.Item;
  for (int i = 0; dayItems && i < dayItems->GetCount(); ++i) {
    const IBOGraafikuItem other = dayItems->GetItem(i);
    if (!a->OverlapsItem(other)) continue;
    // Made on the first overlap, so a null list means that the row deletes nothing.
    if (!row.Kustutatavad) row.Kustutatavad = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
    row.Kustutatavad->Add(other);
    // A whole-day item is not replaced. It has already joined the list, but the refused row cannot
    // be ticked, and the save takes deletions from ticked rows only.
    if (IsWholeDayKind(other->Tooliik())) {
      row.Teade = QStringLiteral("Ei saa kustutada vahetust: ") + other->GetCaption();
      return false;
    }
  }
  return true;
}

// -- Rows ----------------------------------------------------------------------------------------

void TAddTooWizardModel::AddRow(TAddTooRow row) {
  // Starts every placed row as ticked and every refused one as clear, in line with SetRowChecked,
  // which refuses to tick a row that was not placed.
  row.Checked = row.Lisatav;
  results_.push_back(std::move(row));
  NotifyRows();
}

bool TAddTooWizardModel::DoGenerateGraafik(vix::opf::IProgressIndicator& indicator) {
  const std::vector<IBOToolepinguLisa> annexes = GetInputList();
  indicator.SetStepCount(static_cast<int>(annexes.size()));
  // The annexes' days round the date (a night shift of the day before, an activity running
  // past midnight) read together, not one query per contract.
  // The checks of each activity ask the person's contracts and their annexes: read together.
  if (!annexes.empty() && too_->Kuupaev() != vix::NoDate) {
    TBOToolepinguLisa::ReadAhead(annexes, too_->Kuupaev() - 1, too_->Kuupaev() + 1, false);
    std::vector<IBOIsik> persons;
    for (const IBOToolepinguLisa& annex : annexes)
      if (const IBOTooleping leping = annex->Tooleping())
        if (IBOIsik isik = leping->Isik()) persons.push_back(std::move(isik));
    LoadLepingudJaLisad(persons);
  }
  for (const IBOToolepinguLisa& annex : annexes) {
    const IBOTooleping leping = annex->Tooleping();
    const auto isik = leping ? leping->Isik() : nullptr;
    indicator.SetText(isik ? isik->Taisnimi() : QString());
    // Tested before each placement, so a cancel never leaves a half placed activity; the rows made
    // so far are kept.
    if (indicator.IsCancelled()) return false;
    // Refused activities get a row as well, so the user sees for every contract what happened and
    // why.
    AddRow(Place(NewActivity(annex)));
    indicator.Step();
  }
  return true;
}

TAddTooWizardModel::TEntryResult TAddTooWizardModel::EnterActivity(const IBOGraafikuItem& item) {
  TAddTooRow row = Place(item);
  if (row.Lisatav) {
    AddRow(std::move(row));
    return erNext;
  }
  QString text = QStringLiteral("Tegevust ei saa graafikusse lisada kuna:\r\n");
  if (row.Vead) text += row.Vead->GetText();
  text += QStringLiteral("\r\nKas soovid selle tegevuse graafikusse lisamisest loobuda?");
  // Undone before the question, because the row is dropped whatever the answer; only the choice
  // between the next employee and the same one depends on it.
  Undo(row);
  return env_.UI.Questions().Confirm(text) ? erSkipped : erAgain;
}

// Works out start and duration from the asked values, filling the gaps from the template. The
// order of the branches matters: pairs are tested before single asks, and when all three are asked
// the start and duration win and the end is ignored.
void TAddTooWizardModel::StartAndDuration(bool askS, bool askE, bool askD, int s, int e, int d, int ts, int te, int td,
                                          int& start, int& duration, bool& dayBefore) {
  dayBefore = false;
  const auto before = [&](int end, int length) {
    // end - length, on the day before when the end is earlier than the length
    if (end < length) {
      dayBefore = true;
      return end - length + 1440;
    }
    return end - length;
  };
  if (askS && askD) {
    start = s;
    duration = d;
  } else if (askS && askE) {
    start = s;
    // The same rule as in the time edits: an end not after the start falls on the next day, and
    // equal times mean 1440 minutes.
    duration = e <= s ? e - s + 1440 : e - s;
  } else if (askE && askD) {
    start = before(e, d);
    duration = d;
  } else if (askD) {
    // A template start of 0 with a nonzero end is taken as only the end being fixed, so the start
    // is counted back: te 960 and d 480 give 480. In the other cases the template's start stands.
    start = te == 0 || ts != 0 ? ts : before(te, d);
    duration = d;
  } else if (askE) {
    // A fixed duration takes precedence over the fixed start: the entered end moves the whole
    // activity. Without a duration the start stands and the length follows from the end.
    if (td > 0) {
      start = before(e, td);
      duration = td;
    } else {
      start = ts;
      duration = e <= ts ? e - ts + 1440 : e - ts;
    }
  } else if (askS) {
    start = s;
    // The fixed duration is used when there is one; otherwise the template's end decides: te 1020
    // and s 540 give 480.
    duration = td > 0 ? td : (te <= s ? te - s + 1440 : te - s);
  } else {
    start = ts;
    duration = td;
  }
}

bool TAddTooWizardModel::SetRowChecked(int row, bool checked) {
  if (row < 0 || row >= static_cast<int>(results_.size())) return false;
  TAddTooRow& r = results_[static_cast<std::size_t>(row)];
  // Only ticking is refused; clearing the tick is allowed for every row. This keeps activities
  // that were not placed out of the save.
  if (checked && !r.Lisatav) {
    QString text = r.Teade.isEmpty() ? QStringLiteral("Seda tegevust ei saa graafikusse lisada.") : r.Teade;
    if (r.Vead && r.Vead->GetCount() > 0) text += QStringLiteral("\r\n\r\n") + r.Vead->GetText();
    env_.UI.Questions().Error(text);
    return false;
  }
  r.Checked = checked;
  NotifyChecks();
  return true;
}

void TAddTooWizardModel::Undo(const TAddTooRow& row) {
  // The existing tree the activity went into (a lengthened shift is its root) reads its
  // stored state again; the new activity is not stored, so it is gone from the tree.
  std::set<TBOGraafikuItem*> done;
  const auto refresh = [&](const IBOGraafikuItem& item) {
    // The root and the lengthened shift can be the same object, and the set of pointers keeps it
    // from being read twice. New items are passed over because they have no stored state.
    if (!item || item->GetState() == vix::opf::boNew || !done.insert(item.get()).second) return;
    item->Refresh();
  };
  if (row.Item && row.Item->Parent()) refresh(row.Item->Vahetus());
  refresh(row.Pikendatud);
}

void TAddTooWizardModel::RemoveRow(int row) {
  if (row < 0 || row >= static_cast<int>(results_.size())) return;
  // A copy, because erase destroys the element; its pointers keep the items alive until Undo has
  // used them.
  const TAddTooRow dropped = results_[static_cast<std::size_t>(row)];
  results_.erase(results_.begin() + row);
  Undo(dropped);
  NotifyRows();
}

void TAddTooWizardModel::ClearRows() {
  std::vector<TAddTooRow> dropped;
  // The list is emptied before the refreshes, so an exception in Undo cannot leave rows behind
  // that would be undone a second time.
  dropped.swap(results_);
  for (const TAddTooRow& row : dropped) Undo(row);
  if (!dropped.empty()) NotifyRows();
}

bool TAddTooWizardModel::CanCancel(int page) {
  // Asks only when ticked rows would be lost; on other pages, or with nothing ticked, the rows are
  // dropped at once.
  if (page == atpConfirm &&
      std::any_of(results_.begin(), results_.end(), [](const TAddTooRow& r) { return r.Checked; }) &&
      !env_.UI.Questions().Confirm(QStringLiteral("Kas soovid sisestatud tegevuste salvestamisest loobuda?")))
    return false;
  ClearRows();
  return true;
}

bool TAddTooWizardModel::DoFinalProccessing(vix::opf::IProgressIndicator& indicator) {
  indicator.SetText(QStringLiteral("Ettevalmistused salvestamiseks..."));
  auto changes = std::make_shared<TGraafikuMuutusteList>();
  std::vector<IBOGraafikuItem> saved;
  for (const TAddTooRow& row : results_) {
    if (!row.Checked) continue;
    // For a lengthened shift the shift is saved, since its own duration changed too; the new
    // activity is already a child in its tree.
    const IBOGraafikuItem item = row.Pikendatud ? row.Pikendatud : row.Item;
    changes->Add(item);
    saved.push_back(item);
    changes->AddListToDelete(row.Kustutatavad);
  }
  indicator.SetStepCount(changes->GetCount());
  indicator.SetText(QStringLiteral("Salvestan tegevused..."));
  const IBOList<TBOGraafikuItem> deleted = changes->GetDeleteList();
  // With no row ticked the save is skipped, and the steps after it still run.
  if (!saved.empty() || (deleted && deleted->GetCount() > 0)) {
    // Any item of the batch serves to reach the schedule's data module; a deleted one stands in
    // when nothing is saved.
    TBOGraafikuItem& any = saved.empty() ? *deleted->GetItem(0) : *saved.front();
    ScheduleDM(any, QStringLiteral("Graafikut ei saa salvestada")).SaveMonthSchedule(changes, &indicator);
  }
  indicator.SetText(QStringLiteral("Graafikute värskendamine..."));
  // The saved days read again; the unticked rows give back what they changed.
  for (const IBOGraafikuItem& item : saved)
    if (const IBOTooleping leping = item->Tooleping()) leping->ResetPaev(item->Kuupaev());
  std::vector<TAddTooRow> rows;
  // Done only after the save has returned: if it throws, results_ still holds every row.
  rows.swap(results_);
  for (const TAddTooRow& row : rows)
    if (!row.Checked) Undo(row);
  NotifyRows();
  return !indicator.IsCancelled();
}

TAddTooWizardModel::TFinishResult TAddTooWizardModel::FinishAdd() {
  if (!Finish()) return fsStay;
  return env_.UI.Questions().Confirm(QStringLiteral("Tegevused salvestatud!\r\nKas soovid lisada järgmise tegevuse?"))
             ? fsNext
             : fsClose;
}

// -- The order of the data entry --------------------------------------------------------------

std::vector<IBOToolepinguLisa> TAddTooWizardModel::GetInputList() const {
  std::vector<IBOToolepinguLisa> list = GetCheckedLepingulisad();
  if (!sortBy_.empty())
    std::stable_sort(list.begin(), list.end(), [this](const IBOToolepinguLisa& a, const IBOToolepinguLisa& b) {
      return CompareBySortBy(*a, *b) < 0;
    });
  return list;
}

void TAddTooWizardModel::OrderLoadedRows(std::vector<TWizardRow>& rows) {
  if (sortBy_.empty()) return;
  // Uses the same comparison as GetInputList, so the contract page and the data entry show the
  // same order.
  std::stable_sort(rows.begin(), rows.end(),
                   [this](const TWizardRow& a, const TWizardRow& b) { return CompareBySortBy(*a.Lisa, *b.Lisa) < 0; });
}

int TAddTooWizardModel::CompareBySortBy(TBOToolepinguLisa& a, TBOToolepinguLisa& b) const {
  for (TToolepinguAndmevali field : sortBy_)
    if (const int c = CompareValues(env_.Rights.AnnexFieldValue(a, field), env_.Rights.AnnexFieldValue(b, field)))
      return c;
  return 0;
}

QString TAddTooWizardModel::SortByText() const {
  QStringList names;
  for (TToolepinguAndmevali field : sortBy_) names << GetToolepinguAndmevaliNimi(field);
  return names.join(QStringLiteral(" » "));
}

QString TAddTooWizardModel::SortByHint() const {
  QStringList lines;
  for (std::size_t i = 0; i < sortBy_.size(); ++i)
    lines << QString(static_cast<int>(3 * i), u' ') + (i == 0 ? QString() : QStringLiteral(" » ")) +
                 GetToolepinguAndmevaliNimi(sortBy_[i]);
  return lines.join(u'\n');
}

void TAddTooWizardModel::ChooseSortBy() {
  const QStringList captions = ToolepinguAndmevaljadeNimed();
  const std::vector<bool> candidates(static_cast<std::size_t>(captions.size()), true);
  // The picker works on plain bytes, so the order goes out and comes back as numbers; a cancel
  // leaves sortBy_ untouched.
  std::vector<std::uint8_t> ordered(sortBy_.begin(), sortBy_.end());
  if (!env_.UI.PickOrderedSet(candidates, ordered, captions)) return;
  sortBy_.clear();
  for (std::uint8_t field : ordered)
    if (field <= coltPiirang) sortBy_.push_back(TToolepinguAndmevali(field));
}

// The conditions and their order must match ConfirmationHeaders, or the texts end up under the
// wrong captions.
QStringList ConfirmationTexts(const IBOGraafikuItem& item, const TAddTooAsked& asked) {
  const auto nameOf = [](const vix::opf::IBaseBO& bo) { return bo ? bo->GetCaption() : QString(); };
  const auto time = [](vix::TDateTime moment) { return vix::lib::FormatDateTime(QStringLiteral("h:nn"), moment); };
  const IBOTooleping leping = item->Tooleping();
  const auto isik = leping ? leping->Isik() : nullptr;
  QStringList t{isik ? isik->Taisnimi() : QString()};
  if (asked.Tooliik) t << nameOf(item->Tooliik());
  // Read from the placed item and not from the entered values, so a moved or shortened activity
  // shows its final times.
  t << time(item->AlgHetk()) << time(item->LopHetk());
  if (asked.Yksus) t << nameOf(item->Allyksus());
  if (asked.Tasuliik) t << nameOf(item->Tasuliik());
  return t;
}

QStringList ConfirmationHeaders(const TAddTooAsked& asked) {
  QStringList headers{QStringLiteral("Töötaja")};
  if (asked.Tooliik) headers << QStringLiteral("Tegevus");
  headers << QStringLiteral("Alates") << QStringLiteral("Kuni");
  if (asked.Yksus) headers << QStringLiteral("Allüksus");
  if (asked.Tasuliik) headers << QStringLiteral("Tasuliik");
  return headers;
}

QStringList DeletedCaptions(const TAddTooRow& row) {
  QStringList captions;
  // A null list ends the loop at once, so a row that deletes nothing gives an empty result.
  for (int i = 0; row.Kustutatavad && i < row.Kustutatavad->GetCount(); ++i)
    captions << row.Kustutatavad->GetItem(i)->GetCaption();
  return captions;
}

}  // namespace qor
