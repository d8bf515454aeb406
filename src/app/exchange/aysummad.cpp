#include "exchange/aysummad.h"

#include <QIODevice>
#include <QStringList>

#include "exchange/exportfile.h"
#include "model/bocalcvar.h"
#include "model/filtertlepnode.h"
#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "opf/dm.h"
#include "opf/progress.h"
#include "schedule/analkombinatsioonielemendid.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"

namespace qor {

using vix::opf::TVariant;

namespace {

vix::opf::IFilterNodePtr Term(TFilterMainObject mo, TFilterObjProperty prop, vix::opf::TFilterTermOperator op,
                              const TVariant& value) {
  return std::make_shared<TTootajaFilterNode>(mo, value, op, prop);
}

// The contracts with an item of the subunit on the day (the query's period is the day) or
// an annex of the subunit valid on the day.
vix::opf::IAnyBOList LepingudOf(vix::opf::IOPF& dm, const IBOAllyksus& yksus, vix::TIntDate paev) {
  auto query = std::dynamic_pointer_cast<TTootajateFilterCore>(dm.CreateFilterFor(TBOTooleping::StaticClass().GUID()));
  if (!query) throw vix::Exception(QStringLiteral("Töölepingute päringut ei saa teha"));
  const TVariant s{vix::opf::IBaseBO(yksus)};
  const TVariant d(std::int32_t{paev});
  vix::opf::IFilterNodePtr item = Term(fmoGrItem, fopAllyksus, vix::opf::ftoEq, s);
  vix::opf::IFilterNodePtr annex = Term(fmoLepLisa, fopAllyksus, vix::opf::ftoEq, s);
  annex->AddAND(Term(fmoLepLisa, fopAlates, vix::opf::ftoLTEq, d));
  vix::opf::IFilterNodePtr kuni = Term(fmoLepLisa, fopKuni, vix::opf::ftoGTEq, d);
  kuni->AddOR(Term(fmoLepLisa, fopKuni, vix::opf::ftoIsNULL, TVariant::Null()));
  annex->AddAND(kuni);
  item->AddOR(annex);
  query->GetRoot()->AddAND(item);
  query->SetDistinct(true);
  query->SetPeriod(paev, paev);
  return query->Execute();
}

QString CodeOrName(vix::opf::TBaseNamedExBO& bo) {
  const QString kood = bo.Kood();
  return kood.isEmpty() ? bo.Name() : kood;
}

}  // namespace

TAYPaevaSummad::TAYPaevaSummad(vix::opf::IOPF& dm, vix::TIntDate paev, std::vector<IBOCalcVariable> summad)
    : dm_(dm), paev_(paev), summad_(std::move(summad)) {}

void TAYPaevaSummad::SalvestaYksuseSummad(const IBOAllyksus& yksus) {
  const vix::opf::IAnyBOList found = LepingudOf(dm_, yksus, paev_);
  if (!found || found->GetCount() == 0) return;
  std::vector<IBOTooleping> lepingud;
  for (const vix::opf::IBaseBO& bo : found->Items())
    if (auto leping = std::dynamic_pointer_cast<TBOTooleping>(bo)) lepingud.push_back(std::move(leping));
  const QString yksuseVali = QuotedField(CodeOrName(*yksus));

  const TOrderOfGrAnalyysLevels levels{gaiKuluYksus, gaiAnalyytika};
  IAnalyytikaKombinatsioonidPtr tree;
  for (const IBOTooleping& leping : lepingud)
    if (const IBOToolepinguLisa lisa = leping->GetLisaKuupaeval(paev_))
      if (IAnalyytikaKombinatsioonidPtr r = lisa->GetAnalyytikaKombinatsioonid(paev_, paev_, levels, tree))
        tree = std::move(r);
  if (!tree) return;
  tree->NormalizeItems();

  std::vector<TCalcVariable> calcs;
  for (const IBOCalcVariable& v : summad_) calcs.emplace_back(v);
  for (int i = 0; i < tree->GetCount(); ++i) {
    const IBaseAnalyytikaKombinatsiooniElementPtr kulu = tree->GetItem(i);
    auto* own = dynamic_cast<TAnalyytikaKombinatsioonBOElement*>(kulu.get());
    if (!own || !own->GetValue() || !own->GetValue()->IsSameBO(yksus)) continue;
    for (int k = 0; k < kulu->GetCount(); ++k) {
      const IBaseAnalyytikaKombinatsiooniElementPtr node = kulu->GetItem(k);
      QStringList koodid;
      if (auto* list = dynamic_cast<TAnalyytikaKombinatsioonAnalList*>(node.get()))
        if (const auto codes = list->GetValue())
          for (int c = 0; c < codes->GetCount(); ++c) koodid << CodeOrName(*codes->GetItem(c));
      const ITootajaFilterMatcherPtr matcher = node->GetMatcher();
      for (TCalcVariable& calc : calcs) {
        int minutid = 0;
        for (const IBOTooleping& leping : lepingud) minutid += calc.GetValue(*leping, paev_, paev_, matcher);
        if (minutid == 0) continue;
        text_ += yksuseVali + u',' + QuotedField(CalcVarCode(*calc.Variable())) + u',' +
                 QuotedField(koodid.join(u'^')) + u',' + QuotedField(QString::number(minutid)) + QStringLiteral("\r\n");
      }
    }
  }
}

TAYPaevaSummad::TResult TAYPaevaSummad::Export(const std::vector<IBOAllyksus>& yksused, const QString& fileName,
                                               vix::opf::IProgressIndicator& indicator) {
  text_.clear();
  indicator.SetText(QStringLiteral("Ettevalmistused..."));
  indicator.SetStepCount(int(yksused.size()) + 1);
  indicator.Step();
  for (const IBOAllyksus& yksus : yksused) {
    indicator.SetText(yksus->Name());
    SalvestaYksuseSummad(yksus);
    indicator.Step();
    if (indicator.IsCancelled()) return TResult::Cancelled;
  }
  if (text_.isEmpty()) {
    indicator.Step();
    return TResult::NothingToExport;
  }
  const QByteArray bytes = text_.toUtf8();
  WriteWholeFile(fileName, [&](QIODevice& file) {
    if (file.write(bytes) != bytes.size())
      throw vix::Exception(QStringLiteral("Faili \"%1\" ei saa kirjutada: %2").arg(fileName, file.errorString()));
    return true;
  });
  indicator.Step();
  return TResult::Written;
}

}  // namespace qor
