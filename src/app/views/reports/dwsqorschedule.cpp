// "QOR.Query": the schedule of a contract (GetGraafik, ArvutaInt) and the members of
// schedule items.
#include <QString>
#include <cmath>

#include "model/bocalcvar.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/bolist.h"
#include "rep/script/classes.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/matchers.h"
#include "schedule/userrights.h"
#include "views/reports/dwsqorbo.h"
#include "views/reports/dwsqorquery.h"

namespace qor {

using namespace dwsqor;
using vix::script::HostCall;
using vix::script::Value;

namespace {

const QString kItems = QStringLiteral("TArrayOfTBOGraafikuElement");
constexpr int kItemClass = 8;
// Its high byte is 0x1F, so the mask test in ColourText would turn it down as well as the direct
// comparison does.
constexpr std::int32_t kNoColour = 0x1FFFFFFF;

// "#RRGGBB" of a stored colour (0x00BBGGRR); a system colour (high byte 0x80) has no
// platform palette here and is answered as none.
Value ColourText(std::int32_t colour) {
  // The cast to unsigned comes before the mask because a system colour, with its top bit set, is
  // negative as an int32.
  if (colour == kNoColour || (static_cast<std::uint32_t>(colour) & 0xFF000000U) != 0) return Value::Null();
  const auto c = static_cast<std::uint32_t>(colour);
  // Red stands in the lowest byte, so the bytes are written from low to high: 0x000080FF gives FF,
  // 80 and 00, hence "#FF8000". Width 2 with the fill '0' keeps leading zeros, without which a
  // small byte would shorten the text.
  return Value::Str(QStringLiteral("#%1%2%3")
                        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
                        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                        .toUpper());
}

}  // namespace

// Adds the schedule members to script classes that are looked up by name and dereferenced at once,
// so TBOTooleping and TBOGraafikuElement have to be declared in the unit before this runs. The
// callbacks hold the local helpers by value, because they are called after this method has
// returned.
void TdwsQORQueryUnit::DeclareSchedule() {
  auto& unit = *Unit();
  // A schedule item's script object: live items by identity (the data manager finds them),
  // the items of a saved plan as they are.
  auto item = [this](HostCall& c, const IBOGraafikuItem& bo) {
    // This test must come first: a plan item arrives through the same pointer type as a live one,
    // and the identity road below would lose the object at hand.
    if (std::dynamic_pointer_cast<TBOPlaneeringuItem>(bo))
      return ScriptObjectOf(c, kItemClass, bo, QStringLiteral("plan"));
    return ScriptObjectFor(c, kItemClass, IdOrZero(bo));
  };
  auto items = [item](HostCall& c, const vix::opf::IBOList<TBOGraafikuItem>& list) {
    std::vector<Value> values;
    // A null list gives an empty array just as an empty list does, so a script can loop over the
    // result without a nil test.
    for (int k = 0; list && k < list->GetCount(); ++k) values.push_back(item(c, list->GetItem(k)));
    return HostCall::newArray(std::move(values));
  };
  const QString kPlan = QStringLiteral("Planeering");
  // One parameter description serves both GetGraafik and ArvutaInt. Its nil default makes
  // Planeering optional, so it stands last in both lists.
  const vix::script::HostParam noPlan{kPlan, QStringLiteral("TBOPlaneeringuNimi"), vix::script::NilValue()};

  auto& leping = *unit.findClass(QStringLiteral("TBOTooleping"));
  leping.method(QStringLiteral("GetGraafik"),
                {{QStringLiteral("Alates"), kInteger}, {QStringLiteral("Kuni"), kInteger}, noPlan}, kItems,
                [items](HostCall& c) {
                  auto l = BOOf<TBOTooleping>(c);
                  if (!l) return HostCall::newArray({});
                  const auto alates = static_cast<vix::TIntDate>(c.arg(0).i());
                  const auto kuni = static_cast<vix::TIntDate>(c.arg(1).i());
                  // The period is used twice: to get the schedule's owner for the given plan, then
                  // to read the items from that owner. Different dates in the two calls would read
                  // a period the owner was not asked for.
                  const IGraafikugaObjektPtr owner = l->GetGraafikugaObjekt(ArgBO<TBOSnapshotName>(c, 2), alates, kuni);
                  return items(c, owner->GetGraafik(alates, kuni, nullptr));
                });
  leping.method(QStringLiteral("ArvutaInt"),
                {{QStringLiteral("SummaLiik"), QStringLiteral("TBOGraafikuSumma")},
                 {QStringLiteral("Alates"), kInteger},
                 {QStringLiteral("Kuni"), kInteger},
                 noPlan},
                kInteger, [this](HostCall& c) {
                  auto l = BOOf<TBOTooleping>(c);
                  auto variable = ArgBO<TBOCalcVar>(c, 0);
                  // Both objects are tested before Source() is read below. The 0 looks the same as
                  // a real sum of zero, so a script cannot tell the two apart.
                  if (!l || !variable) return Value::Int(0);
                  // A sum of extra pays is no one's business without the right to see them.
                  if (rights_ && !rights_->LisatasudeNagemine() && variable->Source() == cvsLisatasu)
                    return Value::Int(0);
                  // SummaLiik takes position 0, so the dates and the plan stand one place further
                  // on than in GetGraafik: 1, 2 and 3 instead of 0, 1 and 2.
                  const auto alates = static_cast<vix::TIntDate>(c.arg(1).i());
                  const auto kuni = static_cast<vix::TIntDate>(c.arg(2).i());
                  const IGraafikugaObjektPtr owner = l->GetGraafikugaObjekt(ArgBO<TBOSnapshotName>(c, 3), alates, kuni);
                  return Value::Int(TCalcVariable(variable).GetValue(*owner, alates, kuni));
                });

  auto& element = *unit.findClass(QStringLiteral("TBOGraafikuElement"));
  // Makes the callback of a getter that answers another object: read picks that object from the
  // item, and its identity together with classID gives the script object. The classID and the
  // result type named at each use must belong together, since the compiler cannot compare them.
  auto ref = [this](int classID, auto read) {
    return [this, classID, read](HostCall& c) {
      auto g = BOOf<TBOGraafikuItem>(c);
      return g ? ScriptObjectFor(c, classID, IdOrZero(read(*g))) : vix::script::NilValue();
    };
  };
  // The integer counterpart of ref: the value is widened to 64 bits, and a missing item gives 0.
  auto number = [](auto read) {
    return [read](HostCall& c) {
      auto g = BOOf<TBOGraafikuItem>(c);
      return Value::Int(g ? static_cast<std::int64_t>(read(*g)) : 0);
    };
  };
  element.method(QStringLiteral("GetTooleping"), {}, QStringLiteral("TBOTooleping"),
                 ref(2, [](TBOGraafikuItem& g) { return vix::opf::IBaseBO(g.Tooleping()); }));
  element.method(QStringLiteral("GetAllyksus"), {}, QStringLiteral("TBOAllyksus"),
                 ref(5, [](TBOGraafikuItem& g) { return vix::opf::IBaseBO(g.Allyksus()); }));
  element.method(QStringLiteral("GetTasuliik"), {}, QStringLiteral("TBOTasuliik"),
                 ref(6, [](TBOGraafikuItem& g) { return vix::opf::IBaseBO(g.Tasuliik()); }));
  element.method(QStringLiteral("GetTooliik"), {}, QStringLiteral("TBOTooliik"),
                 ref(7, [](TBOGraafikuItem& g) { return vix::opf::IBaseBO(g.Tooliik()); }));
  element.method(QStringLiteral("GetKuupaev"), {}, kInteger, number([](TBOGraafikuItem& g) { return g.Kuupaev(); }));
  // A nested activity's start counts from its shift's start.
  element.method(QStringLiteral("GetAlgMinut"), {}, kInteger, number([](TBOGraafikuItem& g) {
                   auto shift = g.Vahetus();
                   // An item without a shift, or one that is its own shift, gives its own start
                   // minute. Without the second test a shift would be measured against itself and
                   // answer 0.
                   if (!shift || shift.get() == &g) return g.AlgMinut();
                   // Both numbers come from the same method, so their difference is the distance
                   // from the shift's start: 150 for the activity and 30 for the shift give 120.
                   return g.AlgMinutVahetusest() - shift->AlgMinutVahetusest();
                 }));
  element.method(QStringLiteral("GetKestus"), {}, kInteger, number([](TBOGraafikuItem& g) { return g.Kestus(); }));
  // Not built with number, whose cast to an integer would cut off the fraction.
  element.method(QStringLiteral("GetAlgHetk"), {}, kFloat, [](HostCall& c) {
    auto g = BOOf<TBOGraafikuItem>(c);
    return Value::Float(g ? g->AlgHetk() : 0.0);
  });
  element.method(QStringLiteral("GetLoppHetk"), {}, kFloat, [](HostCall& c) {
    auto g = BOOf<TBOGraafikuItem>(c);
    return Value::Float(g ? g->LopHetk() : 0.0);
  });
  // Null covers two cases: no item behind the script object, and a colour that ColourText has no
  // text for.
  element.method(QStringLiteral("GetTaustavarv"), {}, QStringLiteral("Variant"), [](HostCall& c) {
    auto g = BOOf<TBOGraafikuItem>(c);
    return g ? ColourText(g->BkColor()) : Value::Null();
  });
  // Children go through item again, so those of a saved plan stay plan objects. One level is read
  // per call; a script goes deeper by asking the children in turn.
  element.method(QStringLiteral("GetAlamtegevused"), {}, kItems, [item](HostCall& c) {
    std::vector<Value> values;
    if (auto g = BOOf<TBOGraafikuItem>(c))
      for (int k = 0; k < g->ChildCount(); ++k) values.push_back(item(c, g->GetChild(k)));
    return HostCall::newArray(std::move(values));
  });
  element.method(QStringLiteral("GetToominuteid"),
                 {{QStringLiteral("Filter"), QStringLiteral("TBOGraafikuSumma"), vix::script::NilValue()}}, kInteger,
                 [](HostCall& c) {
                   auto g = BOOf<TBOGraafikuItem>(c);
                   if (!g) return Value::Int(0);
                   auto variable = ArgBO<TBOCalcVar>(c, 0);
                   // A sum without a condition counts as the default rule does.
                   ITootajaFilterMatcherPtr matcher = variable ? GetCalcVarFilter(*variable) : nullptr;
                   // Catches two cases: the script gave no Filter, or the given sum has no filter
                   // of its own. Without it the next line would dereference null.
                   if (!matcher) matcher = SharedTootunnidFilter();
                   return Value::Int(g->CombinationMinutes(*matcher));
                 });
  element.method(QStringLiteral("GetAnalyytika"), {}, QStringLiteral("TArrayOfTBOAnalyytikaKood"), [this](HostCall& c) {
    std::vector<Value> values;
    if (auto g = BOOf<TBOGraafikuItem>(c)) {
      // The list of codes may be null, which the loop condition turns into an empty array.
      auto codes = g->GetItemAnalyytika();
      for (int k = 0; codes && k < codes->GetCount(); ++k)
        values.push_back(ScriptObjectFor(c, 21, IdOrZero(codes->GetItem(k))));
    }
    return HostCall::newArray(std::move(values));
  });
}

}  // namespace qor
