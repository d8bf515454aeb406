/*
 * Seeds and reads back the March 2024 schedules that the synthesis wizard's tests compare.
 * SeedSynthesis creates the people, stores their planned and logged shifts through SaveTo, then
 * stores a calculated variable and builds the rule set that refers to it. ShiftsOf goes round the
 * business objects and queries the tables directly, so a test sees what was really written.
 */
#include "views/wizards/synteesifixture.h"

#include <memory>

#include "dm/dm.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/bocalcvar.h"
#include "model/filtertlepnode.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/bogrmerge.h"
#include "support/items.h"
#include "support/shorthand.h"

namespace qor::test {

using vix::opf::GetBOOf;

vix::TIntDate March(int d) { return vix::test::Day(2024, 3, d); }

namespace {

IBOSnapshotName Plan(WizardSession& s, int id) { return GetBOOf<TBOSnapshotName>(*s.dm, id); }

}  // namespace

void SaveTo(WizardSession& s, int leping, int plan, std::initializer_list<Shift> shifts) {
  auto items = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
  for (const Shift& x : shifts) items->Add(NewItem(*s.dm, leping, March(x.day), x.alg, x.kestus, x.tooliik));
  s.dm->SaveMonthScheduleTo(items, Plan(s, plan), nullptr);
}

QStringList ShiftsOf(int leping, int plan) {
  // Plan 0 means the live schedule here, whereas SaveTo takes 2 for it. The literal day bounds are
  // 1 and 31 March and must move together with March().
  const QString sql = plan == 0
                          ? QStringLiteral(
                                "SELECT Kuupaev, AlgMinut, Kestus FROM TAB_Graafik WHERE Tooleping = %1 AND Parent IS "
                                "NULL AND Kuupaev BETWEEN 45352 AND 45382 ORDER BY Kuupaev, AlgMinut")
                                .arg(leping)
                          : QStringLiteral(
                                "SELECT g.Kuupaev, g.AlgMinut, g.Kestus FROM TAB_GrSSGraafik g JOIN TAB_GrSnapshot s "
                                "ON s.UID = g.GrSShot WHERE s.Tooleping = %1 AND s.Name = %2 AND g.Parent IS NULL AND "
                                "s.Aasta = 2024 AND s.Kuu = 3 ORDER BY g.Kuupaev, g.AlgMinut")
                                .arg(leping)
                                .arg(plan);
  QStringList out;
  vix::fb::Transaction tr(WizardDb().attachment(), vix::fb::TrMode::ReadOnly);
  vix::fb::Statement st(tr, sql);
  // Dates become days of the month again: 4 March with 540 and 420 gives 4 - 1 + 1, so
  // "4@540+420".
  while (st.fetch())
    out << QStringLiteral("%1@%2+%3").arg(st.asInt(0) - March(1) + 1).arg(st.asInt(1)).arg(st.asInt(2));
  return out;
}

TSynthesisPeople SeedSynthesis(WizardSession& s, int base) {
  TSynthesisPeople x{SeedPeople(s, base), nullptr};
  SaveTo(s, x.p.lepA, kEelarve, {{4, 480, 480}, {5, 480, 480}, {6, 480, 480}});
  SaveTo(s, x.p.lepA, kVaru, {{4, 540, 420}, {5, 480, 480}, {6, 480, 480, kPuhkus}});
  SaveTo(s, x.p.lepB, kEelarve, {{5, 480, 480}});
  SaveTo(s, x.p.lepB, kVaru, {{5, 480, 480}});
  // The row has to exist before GetBOOf loads it by this identity to attach the condition.
  WizardDb().execute(QStringLiteral("INSERT INTO TAB_CalcVar (UID, Name) VALUES (%1, 'Tunnid %1')").arg(base + 50));
  {
    auto noVacations = GetBOOf<TBOCalcVar>(*s.dm, base + 50);
    auto condition = std::make_shared<TTootajaFilterRootNode>(std::weak_ptr<vix::opf::IFilter>());
    condition->AddTerm(fmoGrItem, fopTooliigiKlass, vix::opf::TVariant(static_cast<std::int32_t>(tlPuhkus)),
                       vix::opf::ftoNotEq);
    noVacations->SetExpression(condition);
    noVacations->Save();
  }
  x.rules = vix::opf::NewBOOf<TBOGrSynthesisRule>(*s.dm);
  x.rules->Name.Set(QStringLiteral("Põhireeglid"));
  x.rules->SplitKind.Set(ispSplit);
  x.rules->SplitRule.Set(isrPick);
  x.rules->SplitOperator.Set(sroAlgus);
  // Ülle's log covers 420 of 480 planned minutes on the 4th, so the first rule gives the log
  // shift. On the 6th her vacation is filtered out, leaving 0 minutes, and the second gives the
  // planned one.
  for (const auto& [vaartus, result] : {std::pair{50, srLogItem}, std::pair{-50, srPlannedItem}}) {
    auto rule = vix::opf::NewBOOf<TBOMergeMatchRule>(*s.dm);
    rule->PlanCalcVar.Set(GetBOOf<TBOCalcVar>(*s.dm, 1));
    rule->LogiCalcVar.Set(GetBOOf<TBOCalcVar>(*s.dm, base + 50));
    rule->Vaartus.Set(vaartus);
    rule->SynteesiReegel.Set(result);
    rule->Rule.Set(x.rules);
    // Counted before AddChild, so the rules are numbered 1 and 2.
    rule->zOrder.Set(x.rules->Reeglid()->GetCount() + 1);
    x.rules->Reeglid()->AddChild(rule);
  }
  return x;
}

}  // namespace qor::test
