/*
 * Writes one month's hours and pay sums as an XML document, nested from person through contract to
 * annex, with the registers of referenced objects at the end. The constructor loads the calculated
 * variables and fails before any output if one is missing. ExportToStream groups the chosen
 * annexes by contract and person, reads them in batches, then lets the Write methods walk down the
 * groups. Objects mentioned on the way are passed to Ref, so the registers have to be written
 * after the persons. The user's rights decide which fields and extra pays appear.
 */
#include "exchange/kuusummad.h"

#include <QIODevice>
#include <QStringList>
#include <QTimeZone>
#include <algorithm>

#include "exchange/exportfile.h"
#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/progress.h"
#include "schedule/analkombinatsioonielemendid.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/filtertl2blr.h"
#include "schedule/matchers.h"

namespace qor {

using vix::TIntDate;
using vix::opf::TXMLSectionWriter;
using W = vix::opf::TXMLSectionWriter;

namespace {

std::shared_ptr<TCalcVariable> LoadVariable(vix::opf::IOPF& dm, vix::TBOID id) {
  IBOCalcVariable variable = vix::opf::GetBOOf<TBOCalcVar>(dm, id);
  if (!variable) throw vix::Exception(QStringLiteral("Arvutatavat muutujat %1 ei ole andmebaasis").arg(id));
  variable->Liik();  // loaded now: a missing row raises here, not in the middle of the file
  return std::make_shared<TCalcVariable>(std::move(variable));
}

void AppendList(std::vector<std::shared_ptr<TCalcVariable>>& sums, const vix::opf::IAnyBOList& list) {
  // A setup without such a list is normal and adds nothing. Items that are not calculated
  // variables are passed over.
  if (!list) return;
  for (const vix::opf::IBaseBO& bo : list->Items())
    if (auto variable = std::dynamic_pointer_cast<TBOCalcVar>(bo))
      sums.push_back(std::make_shared<TCalcVariable>(std::move(variable)));
}

// The objects of `list` known only by identity, read together (one statement per class
// and batch instead of one per object).
template <class T>
void LoadTogether(vix::opf::IOPF& dm, const std::vector<std::shared_ptr<T>>& objects) {
  auto list = std::make_shared<vix::opf::TBOList>(T::StaticClass().GUID());
  // Only objects in state boID are collected, so those already loaded are not read again.
  for (const std::shared_ptr<T>& bo : objects)
    if (bo && bo->GetState() == vix::opf::boID) list->AddBO(bo);
  // A single object gains nothing from a batch, so it is left to be read on its own.
  if (list->GetCount() > 1) dm.LoadBOData(list);
}

}  // namespace

TXMLExporterKuuSummad::TXMLExporterKuuSummad(vix::opf::IOPF& dm, IBOSystemUser user, const TUserRights& rights,
                                             vix::opf::IProgressIndicator* indicator, int kuu, int aasta)
    : TBaseQORXMLExporter(nullptr),
      dm_(dm),
      user_(std::move(user)),
      rights_(rights),
      indicator_(indicator),
      kuu_(kuu),
      aasta_(aasta),
      first_(vix::lib::MonthFirstDay(aasta, kuu)),
      last_(vix::lib::MonthLastDay(aasta, kuu)),
      now_([] { return QDateTime::currentDateTime(); }) {
  norm_ = LoadVariable(dm, NormHCalcVarId);
  kuuYleH_ = LoadVariable(dm, YleHCalcVarId);
  saldoKA_ = LoadVariable(dm, YleHSaldoKuuAlgusCalcVarId);
  saldoKL_ = LoadVariable(dm, YleHSaldoKuuLoppCalcVarId);
  plaan_ = LoadVariable(dm, PlaanHCalcVarId);
  auto setup = std::dynamic_pointer_cast<TBOSysSetup>(dm.GetSystemSetup());
  // The lists of extra variables below come from the setup, so without it the export cannot be put
  // together.
  if (!setup) throw vix::Exception(QStringLiteral("Süsteemi seadeid ei ole"));
  // The program's variables of the annexes in the order of their identities.
  for (vix::TBOID id : {TootunnidCalcVarId, TooluusCalcVarId, PyhaHCalcVarId})
    annexSums_.push_back(LoadVariable(dm, id));
  // Appended after the program's own variables. WriteNode goes through the list in order, so this
  // is also the order of the elements in the file.
  AppendList(annexSums_, setup->GetLLGr());
  annexExtraPays_.push_back(LoadVariable(dm, LisaTasuCalcVarId));
  AppendList(annexExtraPays_, setup->GetLLLT());
  AppendList(contractSums_, setup->GetTLGr());
  AppendList(contractExtraPays_, setup->GetTLLT());
  // Each hour kind is referenced up front, so the registers contain it even if no sum in the
  // document uses it.
  const vix::opf::IAnyBOList liigid =
      dm.GetAllBOsOrdered(TBOTootundideLiik::StaticClass().GUID(), {QStringLiteral("Name")});
  for (int i = 0; liigid && i < liigid->GetCount(); ++i)
    Ref(std::dynamic_pointer_cast<TBOTootundideLiik>(liigid->GetItem(i)));
  const auto klass = [](TTegevuseLiik liik) { return std::make_shared<TTooliigiKlassFilter>(liik); };
  // CreateOR joins two filters, so the four absence kinds are joined in pairs and the pairs then
  // joined. WriteAbsences uses the result to fetch only absence days.
  absences_ = TTootajaFilterEngine::CreateOR(TTootajaFilterEngine::CreateOR(klass(tlPuhkus), klass(tlHaigus)),
                                             TTootajaFilterEngine::CreateOR(klass(tlPeatatud), klass(tlPuudumine)));
}

TXMLExporterKuuSummad::~TXMLExporterKuuSummad() = default;

void TXMLExporterKuuSummad::ExportToFile(const QString& fileName) {
  // The callback's false tells WriteWholeFile that the export was cancelled. The stream then holds
  // a well-formed document, but one with persons left out, so the XML alone does not show it.
  WriteWholeFile(fileName, [this](QIODevice& file) {
    ExportToStream(file);
    return !cancelled_;
  });
}

void TXMLExporterKuuSummad::ExportToStream(QIODevice& s) {
  // Reset here so that an exporter cancelled once can be run again.
  cancelled_ = false;
  const std::vector<IBOToolepinguLisa>& annexes = Objects();
  if (indicator_) {
    // The four extra steps are the preparation, the info block, the registers and the closing. Ten
    // annexes give 14 steps, one per annex from WriteContract and four from this method.
    indicator_->SetStepCount(int(annexes.size()) + 4);
    indicator_->SetText(QStringLiteral("Ettevalmistused..."));
  }
  // The distinct contracts in annex order and their persons in contract order; each
  // person's exported contracts and each contract's exported annexes in their owner's
  // order (by Alates), without reading the owners' whole lists.
  LoadTogether(dm_, annexes);
  std::vector<IBOTooleping> lepingud;
  lisad_.clear();
  for (const IBOToolepinguLisa& lisa : annexes)
    if (IBOTooleping leping = lisa->Tooleping()) {
      // An empty list means the contract is met for the first time, and only then does it go into
      // lepingud. The map key is taken from the pointer before it is moved away. Annexes without a
      // contract are left out.
      std::vector<IBOToolepinguLisa>& own = lisad_[leping.get()];
      if (own.empty()) lepingud.push_back(std::move(leping));
      own.push_back(lisa);
    }
  // Must come after the annexes were read, since they name the contracts, and before Isik is asked
  // for below, which would otherwise load the contracts one at a time.
  LoadTogether(dm_, lepingud);
  std::vector<IBOIsik> isikud;
  lepingud_.clear();
  for (const IBOTooleping& leping : lepingud)
    if (IBOIsik isik = leping->Isik()) {
      // Same grouping as above, one level up. The maps are keyed by address, and the shared
      // pointers in lepingud and isikud keep those objects alive while the document is written.
      std::vector<IBOTooleping>& own = lepingud_[isik.get()];
      if (own.empty()) isikud.push_back(std::move(isik));
      own.push_back(leping);
    }
  LoadTogether(dm_, isikud);
  const auto byAlates = [](const auto& a, const auto& b) {
    // Equal start dates fall back on the identity, so the order in the file does not depend on the
    // order in which the annexes were chosen.
    return a->Alates() != b->Alates() ? a->Alates() < b->Alates() : a->GetID() < b->GetID();
  };
  for (auto& [isik, own] : lepingud_) std::stable_sort(own.begin(), own.end(), byAlates);
  for (auto& [leping, own] : lisad_) std::stable_sort(own.begin(), own.end(), byAlates);
  // No annexes: the document still stands, with its header, no person and the registers
  // that are always written (the hour kinds).
  if (!annexes.empty()) TBOToolepinguLisa::ReadAhead(annexes, first_, last_);
  if (indicator_) indicator_->Step();

  W::WriteText(s, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  W::WriteOpenTag(s, QStringLiteral("kuu_summad"));
  WriteInfo(s);
  if (indicator_) indicator_->Step();

  W::WriteOpenTag(s, QStringLiteral("personal"));
  for (const IBOIsik& isik : isikud) {
    if (indicator_) {
      indicator_->SetText(isik->Taisnimi());
      if (indicator_->IsCancelled()) {
        // Only the loop over persons is left. The closing tags and registers are still written,
        // which keeps the XML well-formed, and cancelled_ carries the result to ExportToFile.
        // Cancelling is noticed between persons, so a person already begun is written in full.
        cancelled_ = true;
        break;
      }
    }
    WritePerson(s, isik);
  }
  W::WriteCloseTag(s, QStringLiteral("personal"));
  if (indicator_) indicator_->SetText(QStringLiteral("Registrite salvestamine..."));
  // Comes after the persons because writing them is what adds most references. Moved earlier, it
  // would miss those objects.
  WriteRegisters(s);
  if (indicator_) indicator_->Step();
  W::WriteCloseTag(s, QStringLiteral("kuu_summad"));
  if (indicator_) {
    indicator_->Step();
    indicator_->SetText(QStringLiteral("Valmis!"));
  }
}

void TXMLExporterKuuSummad::WriteInfo(QIODevice& s) {
  W::WriteOpenTag(s, QStringLiteral("info"));
  W::WriteIntElement(s, QStringLiteral("ver"), 2);
  W::WriteOpenTag(s, QStringLiteral("app"));
  W::WriteTextElement(s, QStringLiteral("nimi"), QStringLiteral("VIX Plenno"));
  W::WriteTextElement(s, QStringLiteral("ver"), ProgramVersionText());
  W::WriteCloseTag(s, QStringLiteral("app"));
  // The clock is read once, so the date, the time and the zone belong to the same moment. Two
  // reads around midnight could pair one day's date with the next day's time.
  const QDateTime now = now_();
  const QTime time = now.time();
  // Fractions of a second are dropped here.
  const vix::TDateTime local =
      vix::lib::EncodeDateTime(vix::lib::FromQDate(now.date()), time.hour(), time.minute(), time.second());
  W::WriteTextElement(s, QStringLiteral("aeg"), vix::lib::LocalDateTimeToIsoText(local, now.timeZone()));
  W::WriteOpenTag(s, QStringLiteral("periood"));
  W::WriteIntElement(s, QStringLiteral("aasta"), aasta_);
  W::WriteIntElement(s, QStringLiteral("kuu"), kuu_);
  W::WriteCloseTag(s, QStringLiteral("periood"));
  W::WriteOpenTag(s, QStringLiteral("kasutaja"));
  // The user's name also when empty.
  W::WriteText(s,
               QStringLiteral("<nimi>") + W::Escape(user_ ? user_->UserName() : QString()) + QStringLiteral("</nimi>"));
  QStringList valjad;
  const TToolepinguAndmevaljad fields = rights_.TootajaValjad();
  // Walks the enumeration by number, so the values from coltNimi to coltPiirang must stay
  // contiguous, and a new field has to lie between them to be listed.
  for (int f = coltNimi; f <= coltPiirang; ++f)
    if (fields.contains(TToolepinguAndmevali(f))) valjad << enumName(TToolepinguAndmevali(f)).toString();
  // A reader of the file needs this list to tell a field the user may not see from one that has no
  // value.
  W::WriteTextElement(s, QStringLiteral("valjad"), valjad.join(u','));
  WriteBoolElement(s, QStringLiteral("lisatasud"), rights_.LisatasudeNagemine());
  W::WriteCloseTag(s, QStringLiteral("kasutaja"));
  W::WriteCloseTag(s, QStringLiteral("info"));
}

void TXMLExporterKuuSummad::WritePerson(QIODevice& s, const IBOIsik& isik) {
  WriteOpenIDTag(s, QStringLiteral("isik"), isik->GetID());
  // The four elements always, empty where the user may not see the field.
  const auto field = [&](const char* tag, TToolepinguAndmevali shown, const QString& text) {
    const QString t = QString::fromLatin1(tag);
    W::WriteText(s, u'<' + t + u'>' + (Shows(shown) ? W::Escape(text) : QString()) + QStringLiteral("</") + t + u'>');
  };
  field("eesnimi", coltEesnimi, isik->Eesnimi());
  field("perenimi", coltPerenimi, isik->Perenimi());
  field("isikukood", coltIsikukood, isik->Isikukood());
  field("kood", coltIsikExtID, isik->Kood());
  // A contract outside the month is skipped, but the person's element is written even if that
  // leaves it without contracts.
  for (const IBOTooleping& leping : lepingud_[isik.get()])
    if (leping->CoversMonth(aasta_, kuu_)) WriteContract(s, leping);
  W::WriteCloseTag(s, QStringLiteral("isik"));
}

void TXMLExporterKuuSummad::WriteContract(QIODevice& s, const IBOTooleping& leping) {
  WriteOpenIDTag(s, QStringLiteral("leping"), leping->GetID());
  if (Shows(coltLepKood)) W::WriteTextElement(s, QStringLiteral("kood"), leping->Kood());
  if (Shows(coltLepAlates)) W::WriteDateElement(s, QStringLiteral("alates"), leping->Alates());
  if (Shows(coltLepKuni)) W::WriteDateElement(s, QStringLiteral("kuni"), leping->Kuni());
  for (const IBOToolepinguLisa& lisa : lisad_[leping.get()]) {
    // A skipped annex makes no progress step, although the step count included it.
    if (!lisa->CoversMonth(aasta_, kuu_)) continue;
    WriteAnnex(s, lisa);
    if (indicator_) indicator_->Step();
  }
  WriteContractSums(s, *leping);
  WriteAbsences(s, *leping);
  W::WriteCloseTag(s, QStringLiteral("leping"));
}

void TXMLExporterKuuSummad::WriteContractSums(QIODevice& s, TBOTooleping& leping) {
  W::WriteOpenTag(s, QStringLiteral("summad"));
  // The perYH element is written even when the contract has no overtime period, and is then empty.
  // In contrast, kuuYH below is left out when there is no information.
  W::WriteOpenTag(s, QStringLiteral("perYH"));
  if (const IPerioodiYletunnid per = leping.GetPerioodiYletunnid(aasta_, kuu_)) {
    W::WriteDateElement(s, QStringLiteral("alates"), per->GetAlates());
    W::WriteDateElement(s, QStringLiteral("kuni"), per->GetKuni());
    W::WriteIntElement(s, QStringLiteral("saldoKA"), saldoKA_->GetKuuValue(leping, aasta_, kuu_));
    W::WriteIntElement(s, QStringLiteral("saldoKL"), saldoKL_->GetKuuValue(leping, aasta_, kuu_));
    const std::int32_t saldo = per->GetYletundeKokku();
    W::WriteIntElement(s, QStringLiteral("saldo"), saldo);
    // The breakdown is written only for a positive balance. With a saldo of 300 both saldo and
    // yleH appear; with -120 or 0 only saldo does.
    if (saldo > 0) SaveTooHValue(s, QStringLiteral("yleH"), per->GetYletunnid());
    SaveTooHValue(s, QStringLiteral("luusH"), per->GetTooluusiTunnid());
    if (const INormtunnid& norm = per->GetNormInfo())
      WriteDigitsElement(s, QStringLiteral("normH"), norm->GetNormtunnid());
  }
  W::WriteCloseTag(s, QStringLiteral("perYH"));
  WriteNormtunnid(s, QStringLiteral("norm"), norm_->GetKuuNormiInfo(leping, aasta_, kuu_));
  SaveTooHValue(s, QStringLiteral("plaan"), plaan_->GetKuuTundideSumma(leping, aasta_, kuu_));
  if (const IYletunnid kuu = kuuYleH_->GetKuuYletundideInfo(leping, aasta_, kuu_)) {
    W::WriteOpenTag(s, QStringLiteral("kuuYH"));
    const std::int32_t saldo = kuu->GetYletundeKokku();
    W::WriteIntElement(s, QStringLiteral("saldo"), saldo);
    if (saldo > 0) SaveTooHValue(s, QStringLiteral("yleH"), kuu->GetYletunnid());
    W::WriteCloseTag(s, QStringLiteral("kuuYH"));
  }
  // A null matcher makes WriteSum take the whole contract for the month instead of one combination
  // of an annex.
  for (const auto& calc : contractSums_) WriteSum(s, *calc, leping, nullptr);
  // Needs both the right to see extra pays and at least one variable, so no empty lisatasud
  // element is written.
  if (rights_.LisatasudeNagemine() && !contractExtraPays_.empty()) {
    W::WriteOpenTag(s, QStringLiteral("lisatasud"));
    for (const auto& calc : contractExtraPays_) WriteSum(s, *calc, leping, nullptr);
    W::WriteCloseTag(s, QStringLiteral("lisatasud"));
  }
  W::WriteCloseTag(s, QStringLiteral("summad"));
}

// Joins consecutive days of the same work kind into one p element with a first and last day. This
// needs the items in date order. Days 3, 4 and 5 of kind A followed by days 6 and 8 of kind B give
// three elements: A 3 to 5, B 6 to 6 and B 8 to 8, because 8 is not 6 + 1.
void TXMLExporterKuuSummad::WriteAbsences(QIODevice& s, TBOTooleping& leping) {
  const vix::opf::IBOList<TBOGraafikuItem> items = leping.GetGraafik(first_, last_, absences_.get());
  // The early return also guarantees that at least one run is open when the last writeRun is
  // reached after the loop.
  if (!items || items->GetCount() == 0) return;
  W::WriteOpenTag(s, QStringLiteral("puudumised"));
  IBOTooliik liik;
  TIntDate alates = vix::NoDate, kuni = vix::NoDate;
  // Captures by reference, so it writes the run as it stands at the call. It must be called before
  // liik, alates and kuni are overwritten for the next run.
  const auto writeRun = [&] {
    W::WriteOpenTag(s, QStringLiteral("p"));
    WriteRefElement(s, QStringLiteral("liik"), liik);
    W::WriteDateElement(s, QStringLiteral("alates"), alates);
    W::WriteDateElement(s, QStringLiteral("kuni"), kuni);
    W::WriteCloseTag(s, QStringLiteral("p"));
  };
  for (int i = 0; i < items->GetCount(); ++i) {
    const IBOGraafikuItem item = items->GetItem(i);
    const IBOTooliik tooliik = item->Tooliik();
    const TIntDate paev = item->Kuupaev();
    // Kinds are compared as pointers, so two days join only if they refer to the same object. A
    // second item on the same day also starts a new run, since its date is not kuni + 1.
    if (i > 0 && tooliik == liik && paev == kuni + 1) {
      kuni = paev;
      continue;
    }
    // On the first item there is no run to write yet.
    if (i > 0) writeRun();
    liik = tooliik;
    alates = kuni = paev;
  }
  // The loop writes a run only when the next one begins, so the last is still pending here.
  writeRun();
  W::WriteCloseTag(s, QStringLiteral("puudumised"));
}

void TXMLExporterKuuSummad::WriteAnnex(QIODevice& s, const IBOToolepinguLisa& lisa) {
  WriteOpenIDTag(s, QStringLiteral("lisa"), lisa->GetID());
  if (Shows(coltLisaKood)) W::WriteTextElement(s, QStringLiteral("kood"), lisa->Kood());
  if (Shows(coltLisaAlates)) W::WriteDateElement(s, QStringLiteral("alates"), lisa->Alates());
  if (Shows(coltLisaKuni)) W::WriteDateElement(s, QStringLiteral("kuni"), lisa->Kuni());
  if (Shows(coltAmet)) WriteRefElement(s, QStringLiteral("amet"), lisa->Amet());
  if (Shows(coltAllyksus)) WriteRefElement(s, QStringLiteral("allyksus"), lisa->Allyksus());
  if (Shows(coltTooHMeetod)) WriteRefElement(s, QStringLiteral("thm"), lisa->TooHMeetod());
  if (Shows(coltNormHMeetod)) WriteRefElement(s, QStringLiteral("nhm"), lisa->NormHMeetod());
  if (Shows(coltNormpaev)) W::WriteIntElement(s, QStringLiteral("nph"), lisa->NormpaevaH());
  if (Shows(coltKoormus)) WriteAmountElement(s, QStringLiteral("koormus"), lisa->Koormus());
  // The yhp element groups two fields with separate rights, so it is opened if either may be seen
  // and holds only the visible ones.
  if (Shows(coltYleHPeriood) || Shows(coltYleHPerAlgkuu)) {
    W::WriteOpenTag(s, QStringLiteral("yhp"));
    if (Shows(coltYleHPerAlgkuu)) WriteDigitsElement(s, QStringLiteral("algus"), lisa->YleHPerAlgkuu());
    if (Shows(coltYleHPeriood)) WriteDigitsElement(s, QStringLiteral("pikkus"), lisa->YleHPeriood());
    W::WriteCloseTag(s, QStringLiteral("yhp"));
  }
  // The order of the levels is the nesting in the file: unit, then pay kind, then analytic codes.
  // The sums end up in the innermost elements.
  const TOrderOfGrAnalyysLevels levels{gaiAllyksus, gaiTasuliik, gaiAnalyytika};
  W::WriteOpenTag(s, QStringLiteral("summad"));
  if (const IAnalyytikaKombinatsioonidPtr tree = lisa->GetAnalyytikaKombinatsioonid(first_, last_, levels, nullptr)) {
    tree->NormalizeItems();
    for (int i = 0; i < tree->GetCount(); ++i) WriteNode(s, *tree->GetItem(i), *lisa, annexSums_);
  }
  W::WriteCloseTag(s, QStringLiteral("summad"));
  // Without the right, the extra pay tree is not even requested. The count is checked before the
  // tag is opened, so an annex without extra pays has no lisatasud, whereas summad above is always
  // there.
  if (rights_.LisatasudeNagemine()) {
    const IAnalyytikaKombinatsioonidPtr tree = lisa->GetLisatasuKombinatsioonid(first_, last_, levels, nullptr);
    if (tree && tree->GetCount() > 0) {
      tree->NormalizeItems();
      W::WriteOpenTag(s, QStringLiteral("lisatasud"));
      for (int i = 0; i < tree->GetCount(); ++i) WriteNode(s, *tree->GetItem(i), *lisa, annexExtraPays_);
      W::WriteCloseTag(s, QStringLiteral("lisatasud"));
    }
  }
  W::WriteCloseTag(s, QStringLiteral("lisa"));
}

// Writes one node of a combination tree and calls itself for the children inside the node's
// element. The level chooses the tag and the type of value expected; the same method serves both
// the hours tree and the extra pay tree, which differ in the variables passed as sums.
void TXMLExporterKuuSummad::WriteNode(QIODevice& s, IBaseAnalyytikaKombinatsiooniElement& node, TBOToolepinguLisa& lisa,
                                      const TSumList& sums) {
  QString tag;
  // Gives null when the node does not hold a business object, and the casts below then pass null
  // on to Ref.
  const auto value = [&]() -> vix::opf::IBaseBO {
    auto* element = dynamic_cast<TAnalyytikaKombinatsioonBOElement*>(&node);
    return element ? element->GetValue() : nullptr;
  };
  switch (node.GetLevel()) {
    case gaiAllyksus:
      tag = QStringLiteral("yksus");
      WriteOpenIDTag(s, tag, Ref(std::dynamic_pointer_cast<TBOAllyksus>(value())));
      break;
    case gaiTasuliik: {
      tag = QStringLiteral("tasu");
      const vix::opf::IBaseBO v = value();
      // This level holds an extra pay kind in one tree and an ordinary pay kind in the other, so
      // the actual class of the value decides which type Ref is given.
      const std::int32_t id = std::dynamic_pointer_cast<TBOLisatasuLiik>(v)
                                  ? Ref(std::dynamic_pointer_cast<TBOLisatasuLiik>(v))
                                  : Ref(std::dynamic_pointer_cast<TBOTasuliik>(v));
      WriteOpenIDTag(s, tag, id);
      break;
    }
    case gaiTooliik:
      tag = QStringLiteral("too");
      WriteOpenIDTag(s, tag, Ref(std::dynamic_pointer_cast<TBOTooliik>(value())));
      break;
    case gaiNadalapaev: {
      tag = QStringLiteral("np");
      auto* paev = dynamic_cast<TAnalyytikaKombinatsioonNadalapaev*>(&node);
      WriteOpenIDTag(s, tag, paev ? paev->GetValue() : 0);
      break;
    }
    case gaiAnalyytika: {
      tag = QStringLiteral("ak");
      // A combination of analytic codes has no identity of its own, so the tag carries none and
      // the codes follow as k elements.
      W::WriteOpenTag(s, tag);
      auto* list = dynamic_cast<TAnalyytikaKombinatsioonAnalList*>(&node);
      const vix::opf::IBOList<TBOAnalyytikaKood> codes = list ? list->GetValue() : nullptr;
      for (int i = 0; codes && i < codes->GetCount(); ++i) WriteRefElement(s, QStringLiteral("k"), codes->GetItem(i));
      break;
    }
    default:
      throw vix::Exception(QStringLiteral("Tundmatu analyytika liik"));
  }
  // Sums are written only where no further level follows. The matcher limits them to this node's
  // combination. Written on upper levels too, the same hours would appear once per level and be
  // counted repeatedly by anyone adding up the elements.
  if (node.GetNextLevel() == gaiNone) {
    const ITootajaFilterMatcherPtr matcher = node.GetMatcher();
    for (const auto& calc : sums) WriteSum(s, *calc, lisa, matcher);
  }
  for (int i = 0; i < node.GetCount(); ++i) WriteNode(s, *node.GetItem(i), lisa, sums);
  // Closes the tag the switch opened, after the children. A new case must therefore set tag as
  // well as open it.
  W::WriteCloseTag(s, tag);
}

// Writes one variable's value for the month, in the form its kind requires. With element set, the
// value covers one combination of an annex; with null, the whole object.
void TXMLExporterKuuSummad::WriteSum(QIODevice& s, TCalcVariable& calc, IGraafikugaObjekt& object,
                                     const ITootajaFilterMatcherPtr& element) {
  TBOCalcVar& variable = *calc.Variable();
  const TCalcVarKind kind = variable.Liik();
  // Made a function so the name is built only where it is used; the extra pay branch writes fixed
  // tags instead.
  const auto name = [&] { return ElementName(CalcVarCode(variable), QStringLiteral("Summa"), variable.Name()); };
  switch (kind) {
    case cvkMinutes:
    case cvkLuusH:
      SaveTooHValue(s, name(),
                    element ? calc.GetElemendiTundideSumma(object, first_, last_, element)
                            : calc.GetTundideSumma(object, first_, last_));
      return;
    case cvkItemCount:
    case cvkRootCount:
    case cvkDateCount:
      W::WriteIntElement(s, name(), calc.GetValue(object, first_, last_, element));
      return;
    case cvkPuhkuseSaldo:
      // This balance is written only for the whole object, so a combination node gets nothing.
      // Without a matcher the case continues as a money amount.
      if (element) return;
      [[fallthrough]];
    case cvkRaha:
      // The kind is tested again because cvkPuhkuseSaldo also arrives here by falling through, and
      // must go to GetRahaValue whatever its source.
      if (variable.Source() == cvsLisatasu && kind == cvkRaha) {
        // An extra pay yields two elements, the amount s and the time h. When there is no sum
        // object, neither is written.
        if (const ILisatasudeSumma summa = calc.GetLisatasudeSummad(object, first_, last_, element)) {
          WriteAmountElement(s, QStringLiteral("s"), summa->GetSummaKokku());
          W::WriteIntElement(s, QStringLiteral("h"), summa->GetMinutidKokku());
        }
      } else {
        WriteAmountElement(s, name(), calc.GetRahaValue(object, first_, last_, element));
      }
      return;
    default:
      // A kind the switch does not know stops the export instead of silently leaving a sum out.
      // The message names the variable and its kind, so the one at fault can be found.
      throw vix::Exception(QStringLiteral("Tundmatu CalcVar liik (") + variable.Name() + QStringLiteral(": ") +
                           enumName(kind).toString() + u')');
  }
}

}  // namespace qor
