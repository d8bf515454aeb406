/*
 * Moves a contract annex's values to and from a plain struct, filtered by the fields the user's
 * role shows, and saves the annex. Read and Write are mirror images around that struct, with the
 * free functions supplying the period list and norm texts. On OK, CheckOpenEnded may end an
 * earlier annex in memory and hold it in pending_; Save then stores both through the contract, or
 * DropPendingEnd reloads the earlier one. Apart from KoodMaxLength and DropPendingEnd, the methods
 * that use the annex need it to be non-null.
 */
#include "views/people/annexrules.h"

#include <cmath>

#include "lib/formatdatetime.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/boisik.h"
#include "model/bopiirangud.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "opf/childlist.h"
#include "opf/questions.h"
#include "opf/validity.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/userrights.h"
#include "views/base/guitypes.h"
#include "views/people/personline.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;
using vix::opf::IBaseBO;

namespace {

// CheckOpenEnded recognises an overlap by this prefix alone, so it must match the start of the
// message the annex's validation gives. If the two differ, the offer to end the earlier annex is
// never made.
const QString kOverlap = QStringLiteral("Kehtivusaeg kattub olemasoleva lepingulisaga: ");

}  // namespace

// Of the periods 1 to 12, these are the ones that do not divide 12, so they cannot repeat at the
// same months each year.
bool IsCountedPeriod(int period) { return period == 5 || (period >= 7 && period <= 11); }

// The start-month items of such a period are named from the start date, so after a change the old
// index would point at a different month.
void StartDateChanged(TAnnexValues& values) {
  if (!IsCountedPeriod(values.YleHPeriood)) return;
  values.YleHPeriood = 1;
  values.AlgkuuIndex = 0;
}

TAlgkuuList YleHPerAlgkuuItems(int period, TIntDate alates) {
  TAlgkuuList list;
  // This also keeps a zero period away from the modulo below.
  if (period <= 1) {
    list.Items << QStringLiteral("iga kuu lõpus");
    return list;
  }
  list.Enabled = true;
  if (12 % period == 0) {
    const auto& names = vix::lib::FormatSettings().ShortMonthNames;
    for (int i = 1; i <= period; ++i) {
      QStringList periods;
      // The modulo wraps a period that runs past December. For period 3, item 3 starts at months
      // 3, 6, 9 and 12, and its last part ends at index (12 + 3 - 2) % 12 = 1, which is February.
      for (int m = i; m <= 12; m += period)
        periods << names.at(m - 1) + QStringLiteral("..") + names.at((m + period - 2) % 12);
      list.Items << periods.join(QStringLiteral("; "));
    }
    return list;
  }
  // The list stays enabled but empty here, so ShownAlgkuuIndex answers -1 until there is a start
  // date.
  if (alates == NoDate) return list;
  int y = vix::lib::YearOf(alates), m = vix::lib::MonthOf(alates);
  // Period 5 from November 2023 lists November 2023 to March 2024.
  for (int i = 0; i < period; ++i) {
    list.Items << vix::lib::FormatIntDate(QStringLiteral("mmmm yyyy"), vix::lib::MonthFirstDay(y, m));
    vix::lib::IncYearMonth(y, m, 1);
  }
  return list;
}

int ShownAlgkuuIndex(const TAlgkuuList& list, int index) {
  if (!list.Enabled) return list.Items.isEmpty() ? -1 : 0;
  return index >= 0 && index < list.Items.size() ? index : -1;
}

bool IsFixedNormMethod(const IBaseBO& method) {
  const auto m = std::dynamic_pointer_cast<TBONormtundideMeetod>(method);
  return m && (m->Meetod() == nhmFix || m->Meetod() == nhmFixGraafik);
}

int NormTextMinutes(const QString& text) {
  QString t = text.trimmed();
  // An edit field left with only its separator counts as empty. The colon is removed just for this
  // test; the parser gets the text with it.
  t.remove(QLatin1Char(':'));
  if (t.isEmpty()) return 0;
  return ParseTimeToMinutes(text.trimmed());
}

// Hours are not wrapped at 24 and minutes are padded to two digits: 485 gives "8:05" and 10080
// gives "168:00".
QString NormMinutesText(int minutes) {
  return QStringLiteral("%1:%2").arg(minutes / 60).arg(std::abs(minutes % 60), 2, 10, QLatin1Char('0'));
}

TAnnexRules::TAnnexRules(IBOToolepinguLisa annex, std::shared_ptr<const TUserRights> rights)
    : annex_(std::move(annex)), rights_(std::move(rights)) {}

TAnnexRules TAnnexRules::OfBO(const vix::opf::IBaseBO& bo, std::shared_ptr<const TUserRights> rights) {
  return TAnnexRules(std::dynamic_pointer_cast<TBOToolepinguLisa>(bo), std::move(rights));
}

bool TAnnexRules::IsAnnex(const vix::opf::IBaseBO& bo) {
  return std::dynamic_pointer_cast<TBOToolepinguLisa>(bo) != nullptr;
}

int TAnnexRules::KoodMaxLength() const {
  return annex_ ? annex_->GetMetadata()->GetMaxLength(QStringLiteral("Kood")) : 0;
}

bool TAnnexRules::Manages() const { return !rights_ || rights_->TootajateHaldus(); }

bool TAnnexRules::Shown(TToolepinguAndmevali field) const {
  return RightsOrAll(rights_).TootajaValjad().contains(field);
}

QString TAnnexRules::PersonLine() const {
  const TUserRights& rights = RightsOrAll(rights_);
  const IBOTooleping leping = annex_->Tooleping();
  return PersonInfoLine(rights, rights.AnnexFieldText(*annex_, coltIsikExtID), leping ? leping->Isik() : nullptr);
}

QString TAnnexRules::ContractLine() const {
  if (!Shown(coltLepKood) && !Shown(coltLepAlates) && !Shown(coltLepKuni)) return {};
  const TUserRights& rights = RightsOrAll(rights_);
  QString line =
      QStringLiteral("Tööleping ") + rights.AnnexFieldText(*annex_, coltLepKood).trimmed() + QStringLiteral(" kehtib ");
  if (Shown(coltLepAlates)) line += QStringLiteral("alates ") + rights.AnnexFieldText(*annex_, coltLepAlates);
  const IBOTooleping leping = annex_->Tooleping();
  // The end is mentioned only when the contract has one. Trimming first avoids a double space
  // after "kehtib " when the start is hidden.
  if (leping && leping->Kuni() != NoDate)
    line = line.trimmed() + QStringLiteral(" kuni ") + rights.AnnexFieldText(*annex_, coltLepKuni);
  return line;
}

TAnnexValues TAnnexRules::Cleared() { return {}; }

TAnnexValues TAnnexRules::Read() const {
  TAnnexValues v;
  TBOToolepinguLisa& a = *annex_;
  v.Kood = RightsOrAll(rights_).AnnexFieldText(a, coltLisaKood);
  if (Shown(coltLisaAlates)) v.Alates = a.Alates();
  if (Shown(coltLisaKuni)) v.Kuni = a.Kuni();
  if (Shown(coltAmet)) v.Amet = a.Amet();
  if (Shown(coltAllyksus)) v.Allyksus = a.Allyksus();
  if (Shown(coltNormHMeetod)) v.NormHMeetod = a.NormHMeetod();
  if (Shown(coltTooHMeetod)) v.TooHMeetod = a.TooHMeetod();
  if (Shown(coltPiirang)) v.Piirang = a.Piirangud();
  if (Shown(coltNormpaev)) v.NormMinutes = a.NormpaevaH();
  // The raw value is an integer scaled by Currency::Scale, so at 10000 a raw 5000 is a load of
  // 0.5.
  if (Shown(coltKoormus)) v.Koormus = static_cast<double>(a.Koormus().raw) / vix::Currency::Scale;
  // A stored period of 0 is shown as 1, the monthly period.
  if (Shown(coltYleHPeriood)) v.YleHPeriood = std::max(1, static_cast<int>(a.YleHPeriood()));
  // A hidden start month gives -1, no chosen item, rather than the 0 of a cleared dialog.
  v.AlgkuuIndex = Shown(coltYleHPerAlgkuu) ? a.YleHPerAlgkuu() - 1 : -1;
  return v;
}

void TAnnexRules::Write(const TAnnexValues& v) const {
  TBOToolepinguLisa& a = *annex_;
  if (Shown(coltLisaKood)) a.Kood.Set(v.Kood);
  if (Shown(coltLisaAlates)) a.Alates.Set(v.Alates);
  if (Shown(coltLisaKuni)) a.Kuni.Set(v.Kuni);
  if (Shown(coltAmet)) a.Amet.Set(std::dynamic_pointer_cast<TBOAmet>(v.Amet));
  if (Shown(coltAllyksus)) a.Allyksus.Set(std::dynamic_pointer_cast<TBOAllyksus>(v.Allyksus));
  if (Shown(coltPiirang)) a.Piirangud.Set(std::dynamic_pointer_cast<TBOPiirangud>(v.Piirang));
  if (Shown(coltNormHMeetod)) a.NormHMeetod.Set(std::dynamic_pointer_cast<TBONormtundideMeetod>(v.NormHMeetod));
  if (Shown(coltTooHMeetod)) a.TooHMeetod.Set(std::dynamic_pointer_cast<TBOTootundideMeetod>(v.TooHMeetod));
  // Rounding before the integer cast matters because the cast truncates: a product of 2999.9999
  // must become 3000, not 2999.
  if (Shown(coltKoormus))
    a.Koormus.Set(vix::Currency::fromRaw(static_cast<std::int64_t>(std::nearbyint(v.Koormus * vix::Currency::Scale))));
  if (Shown(coltYleHPeriood)) a.YleHPeriood.Set(v.YleHPeriood);
  if (Shown(coltYleHPerAlgkuu)) {
    // With the period hidden, the struct holds only its default, so the annex's own period decides
    // how the index is stored.
    const int period = Shown(coltYleHPeriood) ? v.YleHPeriood : a.YleHPeriood();
    // Index 2 is stored as 3. No choice (-1) in a longer period is stored as 0, which Read turns
    // back into -1.
    a.YleHPerAlgkuu.Set(period <= 1 ? 1 : v.AlgkuuIndex + 1);
  }
  if (Shown(coltNormpaev)) a.NormpaevaH.Set(v.NormMinutes);
}

bool TAnnexRules::CheckOpenEnded(vix::opf::IUserQuestions& questions) {
  vix::opf::IBOValidityInfoList errors;
  // With several errors, ending the other annex would not make this one valid, so the question is
  // not asked and the caller goes on to the ordinary check.
  if (annex_->IsValid(errors) || !errors || errors->GetCount() != 1) return true;
  const vix::opf::IOPFBOErrorInfo error = errors->GetItem(0);
  const auto other = std::dynamic_pointer_cast<TBOToolepinguLisa>(error->GetSource());
  const TIntDate alates = annex_->Alates();
  // The other annex must start strictly earlier; otherwise ending it the day before this one
  // starts would put its end before its own start.
  if (!other || other == annex_ || !error->GetMessage().startsWith(kOverlap) || other->Kuni() != NoDate ||
      alates == NoDate || other->Alates() >= alates)
    return true;
  if (!questions.Confirm(
          QStringLiteral("Ei saa lepingulisa salvestada kuna on olemas määramata lõppkuupäevaga lepingulisa (") +
          other->GetCaption() + QStringLiteral(").") +
          QStringLiteral("\r\nKas soovid selle hetkel kehtiva lepingulisa märkida lõpetatuks ") +
          vix::lib::FormatIntDate(QStringLiteral("d. mmmm yyyy"), alates - 1) + QStringLiteral(" seisuga?")))
    return false;
  // Only the object in memory changes here. For a start of 1 March the earlier annex ends on the
  // last day of February.
  other->Kuni.Set(alates - 1);
  pending_ = other;
  return true;
}

void TAnnexRules::Save() {
  if (!pending_) {
    annex_->Save();
    return;
  }
  const IBOTooleping leping = annex_->Tooleping();
  const std::shared_ptr<vix::opf::IChildsBOList> children = leping ? leping->GetChildList() : nullptr;
  if (!children) {
    annex_->Save();
    return;
  }
  // The contract writes its changed annexes, the ended one and this one, in one transaction.
  const bool added = annex_->GetState() == vix::opf::boNew;
  // A new annex must be among the contract's children for the contract's save to include it.
  if (added) children->AddChild(annex_);
  try {
    leping->Save();
  } catch (...) {
    // An annex that got no ID was not stored, so it leaves the list again and a repeated Save does
    // not add it twice.
    if (added && annex_->GetID() == 0) children->RemoveChild(annex_);
    throw;
  }
  // Reached only after a successful save; after an exception the end stays pending and the next
  // Save tries both again.
  pending_.reset();
  leping->Refresh();
}

void TAnnexRules::DropPendingEnd() {
  if (!pending_) return;
  const IBOToolepinguLisa pending = std::move(pending_);
  // The member is cleared before the reload, so nothing stays pending even if Refresh throws.
  pending_.reset();
  pending->Refresh();
}

}  // namespace qor
