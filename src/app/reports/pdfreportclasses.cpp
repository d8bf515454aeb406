/*
 * Maps the report id in a definition's setup to the class that draws the report, and runs PDF
 * reports through that map. BuiltInPDFReports fills the map once; CreateReport reads the id, lets
 * TPDFReportClasses::Create build the object and then equips it with the clock and the dialog for
 * filter parameters. Adding a report takes its header above and one Register call with an id not
 * yet taken.
 */
#include "reports/pdfreportclasses.h"

#include "lib/exception.h"
#include "rep/reportbo.h"
#include "reports/ayhpaevadel.h"
#include "reports/aypertoot.h"
#include "reports/grkuu.h"
#include "reports/grkuud.h"
#include "reports/hstruct.h"
#include "reports/hstructsum.h"
#include "reports/lisatasukoond.h"
#include "reports/lisatasusaanud.h"
#include "reports/noxreportmanager.h"
#include "reports/pdfmultitabletest.h"
#include "reports/pdfreporttest.h"
#include "reports/persums.h"
#include "reports/pkperavth.h"
#include "reports/pkpiirang.h"
#include "reports/regtoolep.h"
#include "reports/regtooliik.h"
#include "reports/tlkuugr.h"
#include "reports/tllisatasukoond.h"
#include "reports/tlpersums.h"
#include "reports/tlthvt.h"
#include "reports/yhpsaldod.h"

namespace qor {

using vix::rep::TBOReport;
using vix::rep::TPDFReport;

std::unique_ptr<TPDFReport> TPDFReportClasses::Create(int id, std::shared_ptr<TBOReport> report) const {
  const auto it = factories_.find(id);
  // The factory receives the shared pointer to the definition, and the caller owns the report that
  // comes back.
  if (it != factories_.end()) return it->second(std::move(report));
  // Reached only when no factory is registered for the id, so the range merely picks the message:
  // a reserved built-in number is reported as not added yet, any other as unknown.
  if (id >= FirstBuiltInID && id <= LastBuiltInID)
    throw vix::Exception(QStringLiteral("PDF aruanne %1 ei ole veel programmi lisatud.").arg(id));
  throw vix::Exception(QStringLiteral("Tundmatu PDF aruande id: %1").arg(id));
}

const TPDFReportClasses& BuiltInPDFReports() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // returned reference. C++ runs this initialisation once, even when several threads call at the
  // same time.
  static const TPDFReportClasses classes = [] {
    TPDFReportClasses c;
    // The ids are matched against the number written in report definitions, so changing one here
    // cuts existing definitions off from their class. The order of the calls does not matter,
    // since Create looks up by id; together they cover 1 to 21 without a gap.
    c.Register(1, [](std::shared_ptr<TBOReport> r) { return std::make_unique<TPDFReportTest>(std::move(r)); });
    c.Register(2, [](std::shared_ptr<TBOReport> r) { return std::make_unique<TPDFReportKuuGraafik>(std::move(r)); });
    c.Register(7,
               [](std::shared_ptr<TBOReport> r) { return std::make_unique<TPDFReportPerioodiSummad>(std::move(r)); });
    c.Register(8, [](std::shared_ptr<TBOReport> r) {
      return std::make_unique<TQORPDFReportYleHPerioodiSaldod>(std::move(r));
    });
    c.Register(13, [](std::shared_ptr<TBOReport> r) {
      return std::make_unique<TPDFReportToolepinguPerioodiSummad>(std::move(r));
    });
    c.Register(4,
               [](std::shared_ptr<TBOReport> r) { return std::make_unique<TPDFReportLisatasuSaanud>(std::move(r)); });
    // Ids 5 and 6 share the base class TQORPDFReportLisatasudeKoondBase, so a change to its
    // columns or table run affects both reports.
    c.Register(5, [](std::shared_ptr<TBOReport> r) {
      return std::make_unique<TQORPDFReportYksuseLisatasudeKoond>(std::move(r));
    });
    c.Register(6, [](std::shared_ptr<TBOReport> r) {
      return std::make_unique<TQORPDFReportLepinguLisatasudeKoond>(std::move(r));
    });
    c.Register(19, [](std::shared_ptr<TBOReport> r) {
      return std::make_unique<TPDFReportTLepinguteLisatasudeKoond>(std::move(r));
    });
    c.Register(9,
               [](std::shared_ptr<TBOReport> r) { return std::make_unique<TPDFReportMultiTableTest>(std::move(r)); });
    c.Register(
        10, [](std::shared_ptr<TBOReport> r) { return std::make_unique<TPDFReportLepinguKuuGraafik>(std::move(r)); });
    c.Register(14,
               [](std::shared_ptr<TBOReport> r) { return std::make_unique<TPDFReportKuudeGraafikud>(std::move(r)); });
    c.Register(3,
               [](std::shared_ptr<TBOReport> r) { return std::make_unique<TPDFReportTundideStruktuur>(std::move(r)); });
    c.Register(20, [](std::shared_ptr<TBOReport> r) {
      return std::make_unique<TPDFReportPerioodiTundideStruktuurSum>(std::move(r));
    });
    c.Register(
        12, [](std::shared_ptr<TBOReport> r) { return std::make_unique<TPDFReportAllyksusesTootanud>(std::move(r)); });
    c.Register(21, [](std::shared_ptr<TBOReport> r) {
      return std::make_unique<TPDFReportAllyksusteTunnidPaevadel>(std::move(r));
    });
    c.Register(
        11, [](std::shared_ptr<TBOReport> r) { return std::make_unique<TPDFReportTooliikideRegister>(std::move(r)); });
    c.Register(15, [](std::shared_ptr<TBOReport> r) {
      return std::make_unique<TPDFReportPerioodiKeskmineTooHPiirang>(std::move(r));
    });
    c.Register(16, [](std::shared_ptr<TBOReport> r) {
      return std::make_unique<TPDFReportGraafikuPiiranguteKontroll>(std::move(r));
    });
    c.Register(
        17, [](std::shared_ptr<TBOReport> r) { return std::make_unique<TPDFReportKehtivadToolepingud>(std::move(r)); });
    c.Register(18, [](std::shared_ptr<TBOReport> r) {
      return std::make_unique<TPDFReportToolepinguteTooHVordlustabel>(std::move(r));
    });
    return c;
  }();
  return classes;
}

TVIXNOXPDFReportEngine::TVIXNOXPDFReportEngine(vix::rep::TVIXReportManager* manager,
                                               std::shared_ptr<vix::opf::IOPF> dataManager,
                                               const TPDFReportClasses& classes)
    : TGenericPDFReportEngine(manager, std::move(dataManager)), classes_(classes) {}

void TVIXNOXPDFReportEngine::Run(std::shared_ptr<TBOReport> report, vix::rep::TQueryData& queryData) {
  // The viewer path is settled before the generic engine starts, so that it is in place for the
  // whole run.
  ViewerPath = Output("Run").ViewerPath(QStringLiteral("PDFView"));
  TGenericPDFReportEngine::Run(std::move(report), queryData);
}

std::unique_ptr<vix::rep::IPDFReport> TVIXNOXPDFReportEngine::CreateReport(const std::shared_ptr<TBOReport>& report) {
  bool ok = false;
  int id = report->ReadSetupString(QStringLiteral("report"), QStringLiteral("id")).trimmed().toInt(&ok);
  // toInt gives 0 on failure, so a missing or non-numeric id is turned into -1 and the error text
  // does not show a 0 that nobody entered. Blanks around the number are accepted: " 5 " gives 5,
  // while "5a" gives -1.
  if (!ok) id = -1;
  // Create raises an exception for an id without a factory, so the lines below use the result
  // without a null test.
  std::unique_ptr<TPDFReport> pdf = classes_.Create(id, report);
  // Without a clock set on the engine, the report keeps the one it has.
  if (clock_) pdf->SetClock(clock_);
  // Only reports derived from TQORPDFReport take the dialog. TPDFReportMultiTableTest, for one,
  // derives straight from the framework's TPDFReport, so the cast gives null and the step is
  // skipped. The same holds when the engine runs under a different manager class.
  if (auto* qor = dynamic_cast<TQORPDFReport*>(pdf.get()))
    if (auto* manager = dynamic_cast<TVIXNOXReportManager*>(Manager)) qor->AskFilterParams = manager->AskFilterParams();
  return pdf;
}

}  // namespace qor
