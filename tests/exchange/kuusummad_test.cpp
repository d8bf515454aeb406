// The monthly-sums file over the exports' database: the whole document of one person
// against a golden file, the moment of writing by time zone, what a user without fields
// sees, the texts' entities, the absences, the sum kinds the file refuses, codes that are
// no element names, the overtime period without a total, annexes of contracts outside the
// month, and cancelled runs.
#include "exchange/kuusummad.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <QXmlStreamReader>

#include "exportsfixture.h"
#include "model/bocalcvar.h"
#include "model/botnhmeetod.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/progress.h"
#include "support/expect_throw.h"

namespace qor::test {
namespace {

using vix::opf::GetBOOf;

vix::opf::IAnyBOList Variables(ExportsSession& s, std::initializer_list<int> ids) {
  auto list = std::make_shared<vix::opf::TBOList>(TBOCalcVar::StaticClass().GUID());
  for (int id : ids) list->AddBO(GetBOOf<TBOCalcVar>(*s.dm, id));
  return list;
}

// The settings' sum lists of the session (not saved): contract shifts and extra pay.
void SetSumLists(ExportsSession& s, std::initializer_list<int> tlgr = {1000}, std::initializer_list<int> tllt = {10},
                 std::initializer_list<int> llgr = {}, std::initializer_list<int> lllt = {}) {
  auto setup = std::dynamic_pointer_cast<TBOSysSetup>(s.dm->GetSystemSetup());
  setup->SetTLGr(Variables(s, tlgr));
  setup->SetTLLT(Variables(s, tllt));
  setup->SetLLGr(Variables(s, llgr));
  setup->SetLLLT(Variables(s, lllt));
}

QDateTime FixedNow() { return QDateTime(QDate(2024, 4, 2), QTime(9, 30, 15), QTimeZone::utc()); }

struct TRun {
  QString xml;
  bool cancelled = false;
  QStringList lines;
};

TRun Export(ExportsSession& s, std::initializer_list<int> annexes, const TUserRights& rights = AllRights(),
            int cancelAfterPolls = -1, std::function<QDateTime()> now = FixedNow) {
  vix::opf::TRunProgress progress;
  progress.CancelAfterPolls(cancelAfterPolls);
  TRun run;
  QByteArray bytes;
  progress.Execute([&](vix::opf::IProgressIndicator& indicator) {
    auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
    TXMLExporterKuuSummad exporter(*s.dm, user, rights, &indicator, 3, 2024);
    exporter.SetClock(now);
    for (int id : annexes) exporter.AddBO(GetBOOf<TBOToolepinguLisa>(*s.dm, id));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    exporter.ExportToStream(buffer);
    run.cancelled = exporter.Cancelled();
  });
  if (progress.Failed()) ADD_FAILURE() << progress.Lines().join(u'\n').toStdString();
  run.xml = QString::fromUtf8(bytes);
  run.lines = progress.Lines();
  return run;
}

TEST(KuuSummad, DocumentOfOnePerson) {
  ExportsSession s;
  SetSumLists(s);
  const TRun run = Export(s, {910, 911});
  EXPECT_TRUE(run.xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><kuu_summad><info>")));
  EXPECT_EQ(Masked(run.xml), Golden(QStringLiteral("kuusummad.xml"))) << run.xml.toStdString();
}

TEST(KuuSummad, MomentOfWritingByZone) {
  ExportsSession s;
  SetSumLists(s);
  const struct {
    QDateTime now;
    const char* aeg;
  } cases[] = {
      {QDateTime(QDate(2024, 1, 15), QTime(8, 5, 9), QTimeZone::utc()), "2024-01-15T08:05:09Z"},
      {QDateTime(QDate(2024, 1, 15), QTime(8, 5, 9), QTimeZone("Europe/Tallinn")), "2024-01-15T08:05:09+02:00"},
      {QDateTime(QDate(2024, 7, 15), QTime(23, 59, 0), QTimeZone("Europe/Tallinn")), "2024-07-15T23:59:00+03:00"},
  };
  for (const auto& c : cases) {
    const TRun run = Export(s, {914}, AllRights(), -1, [&] { return c.now; });
    EXPECT_TRUE(run.xml.contains(QStringLiteral("<aeg>") + QLatin1String(c.aeg) + QStringLiteral("</aeg>")))
        << c.aeg << " in " << run.xml.left(400).toStdString();
  }
}

TEST(KuuSummad, UserWithoutFieldsGetsEmptyPersonAndEverySum) {
  ExportsSession s;
  SetSumLists(s);
  const QString xml = Export(s, {910, 911}, NoRights()).xml;
  EXPECT_TRUE(xml.contains(QStringLiteral("<kasutaja><nimi>ZOVARERO</nimi><lisatasud>false</lisatasud></kasutaja>")));
  EXPECT_TRUE(
      xml.contains(QStringLiteral("<isik ID=\"800\"><eesnimi></eesnimi><perenimi></perenimi><isikukood>"
                                  "</isikukood><kood></kood><leping ID=\"900\"><lisa ID=\"910\"><summad>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<lisa ID=\"911\"><summad><yksus ID=\"0\">")));
  // The sums stay, the extra pay goes: the annexes' and the contract's extra-pay lists.
  EXPECT_TRUE(xml.contains(QStringLiteral("<TooH><PT>90</PT></TooH>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<kuuYH><saldo>-5070</saldo></kuuYH><VA>5</VA></summad><puudumised>")));
  EXPECT_FALSE(xml.contains(QStringLiteral("lisatasud>10")));
  EXPECT_FALSE(xml.contains(QStringLiteral("<s>")));
  for (const char* hidden : {"<kood>L-1", "<kuni>2024-03-15", "<amet>", "<allyksus>", "<thm>", "<nhm>", "<nph>",
                             "<koormus>", "<yhp>", "Mari", "register klass=\"4\"", "register klass=\"16\""})
    EXPECT_FALSE(xml.contains(QLatin1String(hidden))) << hidden;
}

TEST(KuuSummad, EntitiesAndOvertimePeriodWithoutTotal) {
  ExportsSession s;
  SetSumLists(s);
  const QString xml = Export(s, {914}).xml;
  EXPECT_TRUE(xml.contains(QStringLiteral("<perenimi>Tamm &amp; Poeg</perenimi>"))) << xml.toStdString();
  // A month's period whose overtime totals 0: the bounds and the norm of 0, no saldo.
  EXPECT_TRUE(
      xml.contains(QStringLiteral("<perYH><alates>2024-03-01</alates><kuni>2024-03-31</kuni><normH>0</normH>"
                                  "</perYH>")))
      << xml.toStdString();
}

TEST(KuuSummad, AnnexOfContractOutsideMonthIsLeftOut) {
  ExportsSession s;
  SetSumLists(s);
  const QString xml = Export(s, {915}).xml;
  EXPECT_TRUE(
      xml.contains(QStringLiteral("<isik ID=\"803\"><eesnimi>Ants</eesnimi><perenimi>Hiline</perenimi>"
                                  "<isikukood></isikukood><kood></kood></isik>")))
      << xml.toStdString();
  EXPECT_FALSE(xml.contains(QStringLiteral("<leping")));
}

// A kind the file has no form for, and a code that is no element name (the program's own
// variables without codes are written by their handles' names, as TooH in the golden file).
TEST(KuuSummad, SumsWithoutFormFail) {
  const struct {
    int variable;
    const char* error;
  } cases[] = {{1001, "Tundmatu CalcVar liik (Norm: cvkNormH)"},
               {1003, "Summa \"Koodita\": kood \"\" ei sobi XML elemendi nimeks"}};
  for (const auto& c : cases) {
    ExportsSession s;
    SetSumLists(s, {c.variable});
    vix::opf::TRunProgress progress;
    progress.Execute([&](vix::opf::IProgressIndicator& indicator) {
      auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
      TXMLExporterKuuSummad exporter(*s.dm, user, AllRights(), &indicator, 3, 2024);
      exporter.AddBO(GetBOOf<TBOToolepinguLisa>(*s.dm, 910));
      QBuffer buffer;
      buffer.open(QIODevice::WriteOnly);
      exporter.ExportToStream(buffer);
    });
    ASSERT_TRUE(progress.Failed());
    EXPECT_EQ(progress.Lines().back(), QString::fromUtf8(c.error));
  }
}

// Codes written as element names: a name by XML 1.0 without a colon (a reader of namespaces
// refuses an unbound prefix), by code point.
TEST(KuuSummad, ElementNamesFollowTheXmlRule) {
  const struct {
    const char16_t* code;
    bool valid;
  } cases[] = {
      {u"PT", true},        {u"_x", true},       {u"a-b.c9", true},   {u"a\u00B7b", true},   {u"\u00C4\u00E4", true},
      {u"\u00F5htu", true}, {u"a\u0301", true},  {u"a\u203Fb", true}, {u"\U00010400", true}, {u"\u00FF", true},
      {u"", false},         {u"a:b", false},     {u":a", false},      {u"1a", false},        {u"-a", false},
      {u".a", false},       {u"\u00B7a", false}, {u"\u0301a", false}, {u"a b", false},       {u"a<b", false},
      {u"a&b", false},      {u"\u00AA", false},  {u"a\u00D7", false}, {u"a/b", false},       {u"a\xD800", false},
  };
  for (const auto& c : cases) {
    const QString code = QString::fromUtf16(c.code);
    SCOPED_TRACE(code.toStdString());
    if (c.valid) {
      EXPECT_EQ(TQORXMLWriter::ElementName(code, QStringLiteral("Liik"), QStringLiteral("N")), code);
    } else {
      EXPECT_THROW_MSG(TQORXMLWriter::ElementName(code, QStringLiteral("Liik"), QStringLiteral("N")), vix::Exception,
                       QStringLiteral("Liik \"N\": kood \"%1\" ei sobi XML elemendi nimeks").arg(code));
    }
  }
}

// An hour kind's code that is no element name stops the file before it is written, naming
// the code and the kind; a code with a middle dot is a name and the file reads back.
TEST(KuuSummad, HourKindCodeThatIsNoElementName) {
  ExportsSession s;
  SetSumLists(s);
  vix::test::TempDir dir;
  const QString file = dir.file(QStringLiteral("kuu.xml"));
  // The error's message, empty when the file was written.
  const auto exportFile = [&](const QString& code) {
    GetBOOf<TBOTootundideLiik>(*s.dm, 600)->Kood.Set(code);
    vix::opf::TRunProgress progress;
    progress.Execute([&](vix::opf::IProgressIndicator& indicator) {
      auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
      TXMLExporterKuuSummad exporter(*s.dm, user, AllRights(), &indicator, 3, 2024);
      exporter.AddBO(GetBOOf<TBOToolepinguLisa>(*s.dm, 910));
      exporter.ExportToFile(file);
    });
    return progress.Failed() ? progress.Lines().back() : QString();
  };
  EXPECT_EQ(exportFile(QStringLiteral("a:b")),
            QString::fromUtf8("Töötundide liik \"Päevatunnid\": kood \"a:b\" ei sobi XML elemendi nimeks"));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

  const QString dotted = QString::fromUtf16(u"P\u00B7T");
  ASSERT_EQ(exportFile(dotted), QString());
  QFile xml(file);
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(xml.readAll());
  EXPECT_TRUE(text.contains(u'<' + dotted + u'>')) << text.toStdString();
  QXmlStreamReader reader(text);
  while (!reader.atEnd()) reader.readNext();
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}

TEST(KuuSummad, ProgressAndNoAnnexes) {
  ExportsSession s;
  SetSumLists(s);
  vix::opf::TRunProgress progress;
  QByteArray bytes;
  progress.Execute([&](vix::opf::IProgressIndicator& indicator) {
    auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
    TXMLExporterKuuSummad exporter(*s.dm, user, AllRights(), &indicator, 3, 2024);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    exporter.ExportToStream(buffer);
  });
  // No annexes: still a whole document, with no person (an empty file would be no XML).
  const QString xml = Masked(QString::fromUtf8(bytes));
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><kuu_summad><info>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("</info><personal></personal><registrid>")));
  EXPECT_TRUE(xml.endsWith(QStringLiteral("</registrid></kuu_summad>")));
  EXPECT_EQ(progress.Lines(), (QStringList{QStringLiteral("Ettevalmistused..."),
                                           QStringLiteral("Registrite salvestamine..."), QStringLiteral("Valmis!")}));
  EXPECT_EQ(progress.Steps(), 4);

  const TRun run = Export(s, {910, 911, 914});
  EXPECT_EQ(run.lines, (QStringList{QStringLiteral("Ettevalmistused..."), QStringLiteral("Mari Maasikas"),
                                    QStringLiteral("Tiit Tamm & Poeg"), QStringLiteral("Registrite salvestamine..."),
                                    QStringLiteral("Valmis!")}));
}

// A cancel while the persons are written still closes every element; the file is not
// written at all and a file of that name stays as it was.
TEST(KuuSummad, CancelledRun) {
  ExportsSession s;
  SetSumLists(s);
  const TRun run = Export(s, {910, 914}, AllRights(), 2);
  EXPECT_TRUE(run.cancelled);
  EXPECT_TRUE(run.xml.contains(QStringLiteral("Mari")));
  EXPECT_FALSE(run.xml.contains(QStringLiteral("Tamm")));
  QXmlStreamReader reader(run.xml);
  while (!reader.atEnd()) reader.readNext();
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();

  vix::test::TempDir dir;
  const QString file = dir.file(QStringLiteral("kuu.xml"));
  const auto exportFile = [&](int cancelAfterPolls) {
    vix::opf::TRunProgress progress;
    progress.CancelAfterPolls(cancelAfterPolls);
    progress.Execute([&](vix::opf::IProgressIndicator& indicator) {
      auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
      TXMLExporterKuuSummad exporter(*s.dm, user, AllRights(), &indicator, 3, 2024);
      exporter.AddBO(GetBOOf<TBOToolepinguLisa>(*s.dm, 914));
      exporter.ExportToFile(file);
    });
  };
  for (bool existing : {false, true}) {
    if (existing) {
      QFile old(file);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("vana");
    }
    exportFile(1);
    QFile written(file);
    EXPECT_EQ(written.exists(), existing);
    if (existing) {
      ASSERT_TRUE(written.open(QIODevice::ReadOnly));
      EXPECT_EQ(written.readAll(), QByteArray("vana"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), existing ? 1 : 0);
  }
  // A complete run replaces the file.
  exportFile(-1);
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><kuu_summad>"));
}

}  // namespace
}  // namespace qor::test
