/*
 * Gives one extra pay on one date to each ticked annex whose conditions allow it. Leaving the
 * setup page turns the typed texts into minutes and an amount, and entering the confirmation page
 * forward fixes the list of annexes. The run reads what it needs of the month for all of them
 * together, then decides and saves annex by annex. The run takes the stored minutes, amount and
 * annexes as they are, so the pages must have been passed in order before it starts.
 */
#include "views/wizards/wizlisatasu.h"

#include <QRegularExpression>

#include "dm/dm.h"
#include "lib/errors.h"
#include "lib/format.h"
#include "lib/formatdatetime.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "lib/numeric.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/questions.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/kuugraafik.h"
#include "schedule/tootunnid.h"
#include "schedule/userrights.h"
#include "views/base/guitypes.h"

namespace qor {

using vix::TIntDate;

namespace {

// The day's items with their parts past midnight / exactly the minutes of the day.
constexpr std::uint8_t kAlgavadFlags = kgfPaeva | kgfPaevaSees | kgfYleKeskoo;
constexpr std::uint8_t kPaevaFlags = kgfTerved | kgfPaevaPiirid;
// Pins the combined values at build time, so a change to one of the flag constants stops the build
// instead of quietly altering how the hours are counted.
static_assert(kAlgavadFlags == 14 && kPaevaFlags == 63);

}  // namespace

TLisatasuWizardModel::TLisatasuWizardModel(TWizardEnv env, IBOFilter filter, TIntDate kuupaev)
    : TDayWizardModel(std::move(env), std::move(filter), kuupaev) {}

// -- The setup page ---------------------------------------------------------------------------

const QStringList& TLisatasuWizardModel::TooHLiikCaptions() {
  // The order must follow TLisatasuTooH, because InfTooH looks a caption up by that value.
  static const QStringList captions{QStringLiteral("fikseeritud tunnid"),
                                    QStringLiteral("kuupäeval algavate vahetuste tunnid"),
                                    QStringLiteral("täpselt sellel kuupäeval olevad tunnid")};
  return captions;
}

QString TLisatasuWizardModel::TingimusText() const {
  return tingimus_ ? tingimus_->Name() : QStringLiteral("Töötunnid");
}

void TLisatasuWizardModel::SetTingimus(const IBOCalcVariable& variable) {
  // Compiled first: a condition that does not compile keeps the one there was.
  ITootajaFilterMatcherPtr matcher = variable ? GetCalcVarFilter(*variable) : nullptr;
  // Variable and matcher change together, so the name shown always belongs to the condition that
  // counts the hours. A null variable clears both.
  tingimus_ = variable;
  matcher_ = std::move(matcher);
}

vix::opf::IAnyBOList TLisatasuWizardModel::TingimusChoices() const {
  const vix::opf::TGUID cls = TBOCalcVar::StaticClass().GUID();
  const vix::opf::IFilterPtr query = env_.Dm.CreateFilterFor(cls);
  const vix::opf::IFilterNodePtr root = query->GetRoot();
  root->AddTermAND(cls, QStringLiteral("Source"), vix::opf::ftoEq, vix::opf::TVariant(QStringLiteral("cvsGraafik")));
  root->AddTermAND(cls, QStringLiteral("Liik_ORD"), vix::opf::ftoEq, vix::opf::TVariant(std::int32_t{0}));
  root->AddTermAND(cls, QStringLiteral("Flags_ORD"), vix::opf::ftoEq, vix::opf::TVariant(std::int32_t{0}));
  query->AddOrderBy(cls, QStringLiteral("Name"), false);
  const vix::opf::IAnyBOList found = query->Execute();
  vix::opf::IAnyBOList list = found->NewEmpty();
  for (const vix::opf::IBaseBO& bo : found->Items()) {
    const auto variable = std::dynamic_pointer_cast<TBOCalcVar>(bo);
    // The identity range is left out here, after the query, which filters only by source, kind and
    // flags.
    if (variable && (variable->GetID() < NormHCalcVarId || variable->GetID() > 10)) list->AddBO(bo);
  }
  return list;
}

void TLisatasuWizardModel::PickTingimus() {
  if (const vix::opf::IBaseBO picked = env_.UI.PickFromList(TingimusChoices()))
    SetTingimus(std::dynamic_pointer_cast<TBOCalcVar>(picked));
}

// Checks the shape of the text first, then converts and scales it. With a comma as separator,
// "12,5" becomes 12.5 and is stored as raw 125000.
vix::Currency TLisatasuWizardModel::SummaOf(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  const QChar sep = vix::lib::FormatSettings().DecimalSeparator;
  const QRegularExpression shape(QStringLiteral("^-?\\d{1,14}(") + QRegularExpression::escape(QString(sep)) +
                                 QStringLiteral("\\d+)?$"));
  bool ok = shape.match(t).hasMatch();
  const double value = ok ? QString(t).replace(sep, u'.').toDouble(&ok) : 0.0;
  if (!ok) throw vix::lib::EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
  return vix::Currency::fromRaw(vix::lib::Round(value * double(vix::Currency::Scale)));
}

// -- Pages -------------------------------------------------------------------------------------

int TLisatasuWizardModel::BasePage(int page) {
  switch (page) {
    case ltpSetup:
      return wpSetup;
    case ltpItems:
      return wpItems;
    case ltpConfirm:
      return wpConfirm;
    default:
      // The conditions page has no counterpart in the base class; callers take a negative result
      // to mean that the base has nothing to do.
      return -1;
  }
}

QString TLisatasuWizardModel::PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const {
  switch (page) {
    case ltpSetup:
      return QStringLiteral("Palun sisesta lisatasu andmed mida soovid graafikusse lisada.");
    case ltpItems:
      return QStringLiteral("Palun vali töölepingud mille soovid lisatasu määrata.");
    case ltpTingimus:
      return QStringLiteral("Palun määra mis tingimustel soovid lisatasu lisada.");
    default:
      return TWizardModel::PageHelp(BasePage(page), okCaption, cancelCaption);
  }
}

bool TLisatasuWizardModel::PageIsComplete(int page) const {
  if (page == ltpSetup) return tasuliik_ != nullptr;
  // With neither box ticked no annex could be chosen by its hours, and ltoNone (-1) lies outside
  // the accepted range 0 to 2.
  if (page == ltpTingimus) return (onTooH_ || noTooH_) && olemas_ >= ltoReplace && olemas_ <= ltoSkip;
  const int base = BasePage(page);
  return base < 0 || TWizardModel::PageIsComplete(base);
}

bool TLisatasuWizardModel::PageLeaving(int page, bool forward) {
  if (page == ltpSetup && forward) return LeaveSetup();
  return true;
}

bool TLisatasuWizardModel::LeaveSetup() {
  // The date is checked before the texts are read, so a refused date leaves the stored minutes and
  // amount as they were. A malformed amount raises out of SummaOf and the page is not left.
  vix::opf::IUserQuestions& q = env_.UI.Questions();
  if (Kuupaev() == vix::NoDate) {
    q.Error(QStringLiteral("Palun vali kuupäev millele soovid lisatasu sisestada."));
    CallIfSet(FocusDate);
    return false;
  }
  if (!TWizardModel::PageLeaving(wpSetup, true)) return false;  // the lock date
  // The role's days back limit extra pay as they limit it in the month window (extra pay
  // needs no schedule right, so CanEditDate does not serve).
  const TIntDate first = env_.Rights.FirstEditableDate(vix::lib::FromQDate(env_.Today()));
  if (first != vix::NoDate && Kuupaev() < first) {
    q.Error(DaysBackRefusal(first));
    return false;
  }
  minutid_ = tooHText_.trimmed().isEmpty() ? 0 : ParseTimeToMinutes(tooHText_.trimmed());
  summa_ = SummaOf(summaText_);
  // Zero is allowed but needs a yes; the answer itself decides whether the page is left. Negative
  // amounts pass without a question.
  if (summa_ == vix::Currency{})
    return q.Confirm(QStringLiteral("Lisatasu summa on sisestamata. Kas soovid lisada lisatasu mille summa on null?"));
  return true;
}

void TLisatasuWizardModel::PageShown(int page, bool forward) {
  // Only the forward entry takes the ticks, and this list is the one the run works through.
  if (page == ltpConfirm && forward) {
    annexes_ = GetCheckedLepingulisad();
    return;
  }
  const int base = BasePage(page);
  if (base >= 0) TWizardModel::PageShown(base, forward);
}

// -- The confirmation page -------------------------------------------------------------------

QString TLisatasuWizardModel::InfKuup() const {
  return Kuupaev() == vix::NoDate ? QString() : vix::lib::FormatIntDate(QStringLiteral("d. mmmm yyyy"), Kuupaev());
}

QString TLisatasuWizardModel::InfTasu() const { return tasuliik_ ? tasuliik_->Name() : QString(); }

QString TLisatasuWizardModel::InfYksus() const { return yksus_ ? yksus_->Name() : QString(); }

QString TLisatasuWizardModel::InfSumma() const { return vix::lib::Format(QStringLiteral("%f"), summa_); }

QString TLisatasuWizardModel::InfTooH() const {
  if (tooHLiik_ == lthFixed) return vix::lib::MinutesToText(minutid_, timeFormat_);
  // An index outside the captions gives an empty text, since value() checks the range.
  return TooHLiikCaptions().value(tooHLiik_);
}

QString TLisatasuWizardModel::TxtTingimus() const {
  QString text = QStringLiteral("Lisatasu lisatakse ");
  // Both boxes together mean that worked hours do not matter, so the date is not mentioned in this
  // part.
  if (onTooH_ && noTooH_)
    text += QStringLiteral("kõikidele valitud töölepingutele");
  else
    text += QStringLiteral("valitud töölepingutele millel ") +
            (onTooH_ ? QStringLiteral("on") : QStringLiteral("ei ole")) + QStringLiteral(" töötunde ") + InfKuup();
  text += QStringLiteral(". Kui töötajal juba on sellel kuupäeval sama tasuliigiga lisatasu siis ");
  switch (olemas_) {
    case ltoSkip:
      return text + QStringLiteral("antud lisatasu summat talle ei lisata.");
    case ltoAdd:
      return text + QStringLiteral("lisatakse talle ka see summa.");
    default:
      return text + QStringLiteral("asendatakse olemasolev lisatasu uuega");
  }
}

// -- The run -------------------------------------------------------------------------------------

bool TLisatasuWizardModel::DoFinalProccessing(vix::opf::IProgressIndicator& indicator) {
  const int count = static_cast<int>(annexes_.size());
  indicator.SetText(QStringLiteral("Valitud ") + QString::number(count) + QStringLiteral(" töölepingut."));
  indicator.SetStepCount(count);
  // The month's schedules and extra pays of every annex read together, not annex by annex.
  if (count > 0) {
    // The day's schedule matters when the hours are counted from it or when exactly one box is
    // ticked; existing extra pays matter unless the policy is to add. Fixed hours with both boxes
    // and ltoAdd therefore load nothing ahead.
    const bool tunnid = tooHLiik_ != lthFixed || onTooH_ != noTooH_;
    if (tunnid || olemas_ != ltoAdd)
      TBOToolepinguLisa::LoadMonthsTogether(annexes_, {vix::lib::MonthNumber(Kuupaev())}, nullptr, olemas_ != ltoAdd);
  }
  for (const IBOToolepinguLisa& annex : annexes_) {
    // Cancelling stops between annexes; extra pays saved for earlier ones are not undone here.
    if (indicator.IsCancelled()) return false;
    const IBOTooleping leping = annex->Tooleping();
    const auto isik = leping ? leping->Isik() : nullptr;
    indicator.SetText((isik ? isik->Taisnimi() : QString()) + u' ' + annex->GetCaption());
    Anna(annex);
    indicator.Step();
  }
  return true;
}

// Decides in two stages, first by validity or worked hours, then by an extra pay of the same kind
// already on the day, and only then creates or reuses an object and saves it.
void TLisatasuWizardModel::Anna(const IBOToolepinguLisa& annex) {
  bool give = annex->IsValidOn(Kuupaev());
  if (onTooH_ != noTooH_) {
    // Exactly one box: the worked hours of the day decide instead.
    const ITootunnid tunnid = annex->GetTootunnid(Kuupaev(), Kuupaev(), nullptr);
    const bool on = tunnid && tunnid->Count() > 0;
    // With only "no hours" ticked, a day of 0 worked entries gives the pay and a day of 2 does
    // not; the other box alone reverses this.
    give = onTooH_ ? on : !on;
  }
  IBOLisatasu found;
  if (olemas_ != ltoAdd) {
    const vix::opf::IBOList<TBOLisatasu> day = annex->GetPaevaLisatasud(Kuupaev());
    // Stops at the first match by kind identity, so at most one existing extra pay is replaced
    // even if the day holds several of that kind.
    for (int i = 0; day && i < day->GetCount() && !found; ++i) {
      const IBOLisatasu lisatasu = day->GetItem(i);
      const IBOLisatasuLiik liik = lisatasu->Tasuliik();
      if (liik && tasuliik_ && liik->GetID() == tasuliik_->GetID()) found = lisatasu;
    }
    // One of the same kind is replaced or blocks; it never gives where the hours did not.
    if (found) give = give && olemas_ == ltoReplace;
  }
  if (!give) return;
  // Replacing writes into the object found, so no second extra pay of that kind arises. Under
  // ltoAdd nothing was searched for and a new object is made each time.
  const IBOLisatasu lisatasu = found && olemas_ == ltoReplace ? found : vix::opf::NewBOOf<TBOLisatasu>(env_.Dm);
  lisatasu->Tooleping.Set(annex->Tooleping());
  lisatasu->Tasuliik.Set(tasuliik_);
  // Written even when no subunit was picked, so a replaced extra pay takes the wizard's value like
  // the other fields.
  lisatasu->Allyksus.Set(yksus_);
  lisatasu->Kuupaev.Set(Kuupaev());
  lisatasu->Summa.Set(summa_);
  switch (tooHLiik_) {
    case lthAlgavad:
      // The field takes minutes in all three cases. A null matcher stands for the standard worked
      // hours.
      lisatasu->Tunnid.Set(annex->GetPaevaMinutid(Kuupaev(), kAlgavadFlags, matcher_.get(), nullptr));
      break;
    case lthPaeval:
      lisatasu->Tunnid.Set(annex->GetPaevaMinutid(Kuupaev(), kPaevaFlags, matcher_.get(), nullptr));
      break;
    default:
      lisatasu->Tunnid.Set(minutid_);
      break;
  }
  lisatasu->Save();
}

}  // namespace qor
