// The registers over the report fixture: "Kehtivad töölepingud" (id 17), the contracts valid
// in a period with the fields the role shows, kept by their annexes and ordered as chosen.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "model/boreport.h"
#include "opf/dm.h"
#include "support/pdfread.h"
#include "support/reportdb.h"
#include "support/reportrun.h"

namespace qor::test::report {
namespace {

using vix::opf::TVariant;

const QString kRegToolep = QStringLiteral("regToolep.ini");

std::string Text(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

// A run of a register over March 2016.
struct RegisterRun : ReportRun {
  RegisterRun(ReportSession& s, const QString& file) : ReportRun(s.dm, ReportFolderFile(file)) {
    Param(QStringLiteral("Alates"), TVariant(std::int32_t{kMar1}));
    Param(QStringLiteral("Kuni"), TVariant(std::int32_t{kMar31}));
  }
  // The whole report; the file passes qpdf's check.
  QByteArray Printed() {
    EXPECT_TRUE(ReportRun::Run()) << Error.toStdString();
    EXPECT_EQ(QpdfCheckErrors(Bytes), QString());
    return Bytes;
  }
  QStringList Lines() { return PdfTextLines(Printed()); }
};

// The contract codes "L-n" of the lines, in order.
QStringList ContractCodes(const QStringList& lines) {
  static const QRegularExpression code(QStringLiteral("\\bL-\\d+\\b"));
  QStringList codes;
  for (const QString& line : lines)
    for (const QRegularExpressionMatch& m : code.globalMatch(line)) codes << m.captured();
  return codes;
}

TEST(KehtivadToolepingud, MarchWithTheDefaults) {
  ReportSession s;
  RegisterRun run(s, kRegToolep);
  const QByteArray pdf = run.Printed();
  const QStringList lines = PdfTextLines(pdf);
  EXPECT_EQ(lines.value(0), QStringLiteral("Kehtivad töölepingud märts 2016")) << Text(lines);
  EXPECT_TRUE(HasLineWith(lines, {"Eesnimi Perenimi Kood Lepingu nr Leping alates Leping kuni"})) << Text(lines);
  // By last name; an open end prints nothing, a closed one its date; every contract valid
  // in March, the 200 of the crowd among them.
  EXPECT_TRUE(InOrder(lines, {"Kati Kask E9 L-3 01.01.2015", "Liis Lepp E11 L-5 01.01.2015",
                              "Mari Maasikas E7 L-1 01.01.2015", "Peeter Puu E10 L-4 01.01.2016", "R1 Rida R1",
                              "Jaan Tamm E8 L-2 15.03.2016", "Tiit Tuisk E16 L-16 01.01.2016",
                              "Toomas Tuul E17 L-9 01.02.2016 30.04.2016", "Urve Uus E18 L-8 01.01.2016 31.12.2016"}))
      << Text(lines);
  EXPECT_TRUE(lines.contains(QStringLiteral("3 Mari Maasikas E7 L-1 01.01.2015"))) << Text(lines);
  EXPECT_EQ(ContractCodes(lines).size(), 8);
  EXPECT_EQ(lines.filter(QStringLiteral(" Rida ")).size(), 200);
  // Every step announced was taken (208 contracts, 7 columns), and the engine's after the
  // file was written.
  EXPECT_EQ(run.Progress.StepCount, 208 + 7 * 2 + 2);
  EXPECT_EQ(run.Progress.Steps, run.Progress.StepCount + 1);
  EXPECT_EQ(run.Progress.Texts.mid(0, 2),
            QStringList({QStringLiteral("Töölepingute kontroll..."), QStringLiteral("Veergude väljastamine...")}));
}

TEST(KehtivadToolepingud, AnnexChoicesFieldsAndOrder) {
  ReportSession s;
  const struct {
    const char* kaasa;
    QStringList codes;
  } choices[] = {
      // Without an annex in March: L-8's annex starts in June; L-9 and L-16 have none.
      {"2", {"L-16", "L-9", "L-8"}},
      {"0", {"L-16", "L-9"}},
      {"1,3", {"L-3", "L-5", "L-1", "L-4", "L-2", "L-8"}},
  };
  for (const auto& c : choices) {
    SCOPED_TRACE(c.kaasa);
    RegisterRun run(s, kRegToolep);
    run.Param(QStringLiteral("Kaasa"), QString::fromLatin1(c.kaasa));
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltPerenimi,coltLepKood"));
    const QStringList lines = run.Lines();
    EXPECT_EQ(ContractCodes(lines), c.codes) << Text(lines);
  }
  {
    SCOPED_TRACE("nothing ticked: an empty document");
    RegisterRun run(s, kRegToolep);
    run.Param(QStringLiteral("Kaasa"), QString());
    ASSERT_TRUE(run.Run()) << run.Error.toStdString();
    EXPECT_EQ(PdfFile(run.Bytes).PageCount(), 0);
  }
  {
    SCOPED_TRACE("a field the role hides");
    RegisterRun run(s, kRegToolep);
    run.Role = NewRole(*s.dm, true, {coltUksekood});
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltUksekood,coltPerenimi,coltLepKood"));
    const QStringList lines = run.Lines();
    EXPECT_FALSE(HasLineWith(lines, {"Uksekood"})) << Text(lines);
    EXPECT_TRUE(HasLineWith(lines, {"Perenimi Lepingu nr"})) << Text(lines);
  }
  {
    SCOPED_TRACE("by the contract's code, then by last name");
    RegisterRun run(s, kRegToolep);
    run.Param(QStringLiteral("OrderBy"), TVariant(std::int32_t{3}));
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltPerenimi,coltLepKood"));
    const QStringList lines = run.Lines();
    EXPECT_EQ(ContractCodes(lines), QStringList({"L-1", "L-16", "L-2", "L-3", "L-4", "L-5", "L-8", "L-9"}))
        << Text(lines);
    // The crowd's contracts have no code: they come first.
    EXPECT_TRUE(InOrder(lines, {"Rida", "Maasikas L-1"})) << Text(lines);
  }
  {
    SCOPED_TRACE("by the contract's end, then its start: open ends first");
    RegisterRun run(s, kRegToolep);
    run.Param(QStringLiteral("OrderBy"), TVariant(std::int32_t{5}));
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltPerenimi,coltLepKood"));
    const QStringList codes = ContractCodes(run.Lines());
    ASSERT_EQ(codes.size(), 8);
    EXPECT_EQ(codes.mid(6), QStringList({"L-9", "L-8"}));
    EXPECT_EQ(codes.mid(0, 2), QStringList({"L-3", "L-5"}));  // 2015 before 2016
  }
}

TEST(Registers, RenderForReview) {
  const QString folder = qEnvironmentVariable("QOR_RENDER_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QOR_RENDER_DIR is not set";
  ReportSession s;
  RegisterRun run(s, kRegToolep);
  ASSERT_TRUE(run.ReportRun::Run()) << run.Error.toStdString();
  QFile f(folder + QStringLiteral("/report-regtoolep.pdf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(run.Bytes);
}

}  // namespace
}  // namespace qor::test::report
