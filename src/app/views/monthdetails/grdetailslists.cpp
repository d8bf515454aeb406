// The texts of the details panel's "Summad" list and activity list.
#include "lib/format.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/bocalcvar.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/tooajaanal.h"
#include "schedule/bogritem.h"
#include "schedule/calcvar.h"
#include "schedule/normtunnid.h"
#include "schedule/tootunnid.h"
#include "schedule/userrights.h"
#include "views/monthdetails/grdetails.h"

namespace qor {

namespace {

// The kinds whose roots may receive hour children. It sets Expanded alone, so a root can be marked
// expanded and still have no children.
bool HasHourChildren(TCalcVarKind kind) {
  return kind == cvkMinutes || kind == cvkKuuYleH || kind == cvkPerYleH || kind == cvkLuusH;
}

// Absences show no start, end or duration in the activity list. A missing work type does not count
// as an absence.
bool IsAbsence(const IBOTooliik& t) {
  if (!t) return false;
  const TTegevuseLiik kind = t->Liik();
  return kind == tlPuhkus || kind == tlHaigus || kind == tlPeatatud;
}

// A missing reference gives a single space, not an empty string.
QString NameOr(const vix::opf::INamedBO& bo) { return bo ? bo->Name() : QStringLiteral(" "); }

}  // namespace

// Rebuilds the roots in the order of the sum list. Without a schedule owner or a valid month the
// variables are still listed, with empty values.
void TGrDetailsModel::FillSummadRoots() {
  list_.Roots.clear();
  if (!sumList_) return;
  const IGraafikugaObjektPtr owner = cb_.FocusedGraafikugaObjekt();
  const std::optional<std::pair<int, int>> month = cb_.ShownMonth();
  for (const vix::opf::IBaseBO& bo : sumList_->Items()) {
    const auto variable = std::dynamic_pointer_cast<TBOCalcVar>(bo);
    if (!variable) continue;
    // The kind is held in the low seven bits; the mask drops anything above, so 0x83 would be read
    // as 3.
    const auto kind = static_cast<TCalcVarKind>(variable->Liik() & 0x7F);
    TDetailsNode root;
    root.Variable = variable;
    // Without the right to see them, variables of this source stay in the list as hidden nodes,
    // and the test on Visible below skips calculating their values.
    root.Visible = variable->Source() != cvsLisatasu || rights_->LisatasudeNagemine();
    root.Expanded = HasHourChildren(kind);
    QString value;
    if (owner && month && root.Visible) {
      const auto [year, mon] = *month;
      TCalcVariable calc(variable);
      // Adds one child per hour record to `root`, which it holds by reference, so it must run
      // before `root` is moved into the list.
      const auto hourChildren = [&](const ITootunnid& hours) {
        if (!hours) return;
        for (const auto& rec : hours->Kirjed()) {
          TDetailsNode child;
          child.HourKind = rec.Liik;
          child.Texts = {rec.Liik ? rec.Liik->Name() : QString(), Minutes(rec.Minutid)};
          child.Negative = child.Texts[1].startsWith(QLatin1Char('-'));
          root.Children.push_back(std::move(child));
        }
      };
      switch (kind) {
        case cvkMinutes: {
          const ITootunnid hours = calc.GetKuuTundideSumma(*owner, year, mon);
          value = Minutes(hours ? hours->GetKokku() : 0);
          // The breakdown is added only for a nonzero total and a variable not tied to one hour
          // kind, where it would have more than the total to tell.
          if (hours && hours->GetKokku() != 0 && !variable->TooHLiik()) hourChildren(hours);
          break;
        }
        case cvkLuusH: {
          const ITootunnid hours = calc.GetKuuTundideSumma(*owner, year, mon);
          // The value comes from GetKuuValue; the hours fetched above serve only to decide on and
          // fill the children.
          value = Minutes(calc.GetKuuValue(*owner, year, mon));
          if (hours && hours->GetKokku() != 0 && !variable->TooHLiik()) hourChildren(hours);
          break;
        }
        case cvkItemCount:
        case cvkRootCount:
        case cvkDateCount:
          value = QString::number(calc.GetKuuValue(*owner, year, mon));
          break;
        case cvkNormH: {
          const INormtunnid norm = calc.GetKuuNormiInfo(*owner, year, mon);
          value = Minutes(norm ? norm->GetNormtunnid() : 0);
          break;
        }
        case cvkKuuYleH: {
          const IYletunnid yle = calc.GetKuuYletundideInfo(*owner, year, mon);
          // No overtime data counts as 0. The test for a total above 0 therefore also guarantees
          // that `yle` is set when its hours are read.
          const int total = yle ? yle->GetYletundeKokku() : 0;
          value = Minutes(total);
          if (total > 0) hourChildren(yle->GetYletunnid());
          break;
        }
        case cvkPerYleH: {
          // Period overtime is asked of the owner directly, not through `calc` as in the other
          // cases.
          const IPerioodiYletunnid yle = owner->GetPerioodiYletunnid(year, mon);
          const int total = yle ? yle->GetYletundeKokku() : 0;
          value = Minutes(total);
          if (total > 0) hourChildren(yle->GetYletunnid());
          break;
        }
        case cvkRaha:
        case cvkPuhkuseSaldo:
          value = vix::lib::Format(QStringLiteral("%f"), calc.GetKuuRahaValue(*owner, year, mon));
          break;
      }
    }
    root.Texts = {variable->Name(), value};
    // Judged from the finished text, so one test serves minutes, counts and money alike; an empty
    // value is not negative.
    root.Negative = value.startsWith(QLatin1Char('-'));
    list_.Roots.push_back(std::move(root));
  }
}

QString TGrDetailsModel::ActivityText(const IBOGraafikuItem& item, int tag) const {
  const IBOTooliik type = item->Tooliik();
  switch (tag) {
    case 0:
      // The remainder folds minutes past midnight back into the day: 1500 becomes 60. Clock times
      // use tfTime, while the duration in case 3 follows the user's hour format.
      return IsAbsence(type) ? QString() : vix::lib::MinutesToText(item->AlgMinutVahetusest() % 1440, vix::lib::tfTime);
    case 1:
      // An end at minute 1440 becomes 0, the start of the next day.
      return IsAbsence(type) ? QString() : vix::lib::MinutesToText(item->LopMinutVahetusest() % 1440, vix::lib::tfTime);
    case 2:
      return type ? type->Name() : QString();
    case 3:
      return IsAbsence(type) ? QString() : Minutes(item->Kestus());
    case 4:
      return NameOr(item->Tasuliik());
    case 5:
      return NameOr(item->Allyksus());
    case 6:
    case 7: {
      const auto codes = item->GetItemAnalyytika();
      if (!codes || codes->GetCount() == 0) return QStringLiteral(" ");
      QStringList parts;
      // Null entries are skipped here but still counted by GetCount. Tag 6 joins the names, tag 7
      // the codes.
      for (int i = 0; i < codes->GetCount(); ++i)
        if (const IBOAnalyytikaKood code = codes->GetItem(i)) parts << (tag == 6 ? code->Name() : code->Kood());
      const QString text = parts.join(QStringLiteral(", "));
      // Keeps the column from looking empty when there are entries but no code text: a single
      // entry with an empty code shows as [1].
      if (tag == 7 && text.isEmpty()) return QStringLiteral("[%1]").arg(codes->GetCount());
      return text;
    }
    default:
      return {};
  }
}

TDetailsNode TGrDetailsModel::ActivityNode(const IBOGraafikuItem& item) const {
  TDetailsNode node;
  node.Item = item;
  // Texts are added in tag order, so a text's index equals its column tag; a new tag needs both
  // this bound and a case in ActivityText.
  for (int tag = 0; tag < 8; ++tag) node.Texts << ActivityText(item, tag);
  const int children = item->ChildCount();
  for (int i = 0; i < children; ++i)
    if (const IBOGraafikuItem child = item->GetChild(i)) node.Children.push_back(ActivityNode(child));
  // Set after the recursion, from the children actually added, since null ones are left out.
  node.Expanded = !node.Children.empty();
  return node;
}

}  // namespace qor
