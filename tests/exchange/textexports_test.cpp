// The two delimited-text exports over the exports' database: the day sums of subunits
// (bytes of the file, a child subunit's sums under itself alone, codes, names and quotes,
// zero sums, cancel) and the structured worked hours (header, values through the level
// format, decimal separators, code pages, the items read once per contract, the contract's
// name as the role shows it, cancel).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "exchange/aysummad.h"
#include "exchange/toohstruct.h"
#include "exportsfixture.h"
#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/progress.h"
#include "schedule/botooleping.h"
#include "support/expect_throw.h"

namespace qor::test {
namespace {

using vix::opf::GetBOOf;

std::vector<IBOCalcVariable> Summad(ExportsSession& s, std::initializer_list<int> ids) {
  std::vector<IBOCalcVariable> list;
  for (int id : ids) list.push_back(GetBOOf<TBOCalcVar>(*s.dm, id));
  return list;
}

std::vector<IBOAllyksus> Yksused(ExportsSession& s, std::initializer_list<int> ids) {
  std::vector<IBOAllyksus> list;
  for (int id : ids) list.push_back(GetBOOf<TBOAllyksus>(*s.dm, id));
  return list;
}

// -- Day sums -----------------------------------------------------------------------------------

TEST(AYPaevaSummad, FileOfParentAndChildSubunits) {
  ExportsSession s;
  vix::test::TempDir dir;
  const QString file = dir.file(QStringLiteral("20240307.csv"));
  TAYPaevaSummad summad(*s.dm, March(7), Summad(s, {1, 8}));
  vix::opf::TRunProgress progress;
  ASSERT_TRUE(progress.Execute([&](vix::opf::IProgressIndicator& indicator) {
    EXPECT_EQ(summad.Export(Yksused(s, {101, 102, 103}), file, indicator), TAYPaevaSummad::TResult::Written);
  }));
  EXPECT_EQ(progress.Lines(), (QStringList{QStringLiteral("Ettevalmistused..."), QStringLiteral("Ladu"),
                                           QStringLiteral("Riiul"), QStringLiteral("Kontor \"Ida\"")}));
  EXPECT_EQ(progress.StepCount(), 4);
  EXPECT_EQ(progress.Steps(), 5);
  // Ladu: its own combination without codes (Mari's 13:00); Mari's 7 March item of the
  // child Riiul is Riiul's. Riiul: Mari's item with both codes, Kati's with Beeta (a code
  // without its own code by name). The holiday minutes are 0 everywhere: no lines.
  EXPECT_EQ(ReadFile(file), QByteArray("\"AY1\",\"TooH\",\"\",\"60\"\r\n"
                                       "\"Riiul\",\"TooH\",\"A1^Beeta\",\"90\"\r\n"
                                       "\"Riiul\",\"TooH\",\"Beeta\",\"120\"\r\n"
                                       "\"Kontor \"\"Ida\"\"\",\"TooH\",\"\",\"30\"\r\n"));
}

TEST(AYPaevaSummad, CancelWritesNothing) {
  ExportsSession s;
  vix::test::TempDir dir;
  const QString file = dir.file(QStringLiteral("paev.csv"));
  TAYPaevaSummad summad(*s.dm, March(7), Summad(s, {1}));
  vix::opf::TRunProgress progress;
  progress.CancelAfterPolls(1);
  EXPECT_FALSE(progress.Execute([&](vix::opf::IProgressIndicator& indicator) {
    EXPECT_EQ(summad.Export(Yksused(s, {101, 102}), file, indicator), TAYPaevaSummad::TResult::Cancelled);
  }));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// -- Structured worked hours --------------------------------------------------------------------

struct TStructRun {
  QByteArray bytes;
  int reads = 0;
  bool ok = false;
};

TStructRun Struct(ExportsSession& s, std::initializer_list<int> contracts, TTooHStructSeaded seaded,
                  const TUserRights& rights = AllRights(), vix::TIntDate alates = vix::lib::EncodeDate(2024, 4, 1),
                  vix::TIntDate kuni = vix::lib::EncodeDate(2024, 4, 30)) {
  vix::test::TempDir dir;
  const QString file = dir.file(QStringLiteral("202404.csv"));
  TStructRun run;
  TTooHStructExport exporter(*s.dm, rights, alates, kuni, std::move(seaded));
  const auto read = exporter.ReadItems;
  exporter.ReadItems = [&](TBOTooleping& leping) {
    ++run.reads;
    return read(leping);
  };
  std::vector<IBOTooleping> lepingud;
  for (int id : contracts) lepingud.push_back(GetBOOf<TBOTooleping>(*s.dm, id));
  vix::opf::TRunProgress progress;
  progress.Execute(
      [&](vix::opf::IProgressIndicator& indicator) { run.ok = exporter.Export(lepingud, file, indicator); });
  if (progress.Failed()) ADD_FAILURE() << progress.Lines().join(u'\n').toStdString();
  run.bytes = ReadFile(file);
  return run;
}

TTooHStructSeaded Seaded(QChar koma, int codePage, bool nimi = true, bool kood = true,
                         TOrderOfGrAnalyysLevels levels = {gaiKuluYksus, gaiTasuliik}) {
  return TTooHStructSeaded{std::move(levels), koma, LevelValueFormat(nimi, kood), codePage};
}

TEST(TooHStruct, HoursByLevelsAndSeparators) {
  ExportsSession s;
  const TStructRun utf8 = Struct(s, {900}, Seaded(u',', ResolveCodePage(1, QStringLiteral("UTF8"))));
  EXPECT_TRUE(utf8.ok);
  EXPECT_EQ(utf8.bytes, QByteArray("\xEF\xBB\xBF\"Allüksus\";\"Tasuliik\";\"Mari Maasikas\"\r\n"
                                   "\"(AY1) Ladu\";\"(P1) Põhipalk\";\"1,50\"\r\n"));
  EXPECT_EQ(Struct(s, {900, 903}, Seaded(u'.', 1252, false, true)).bytes,
            QByteArray("\"Allüksus\";\"Tasuliik\";\"Mari Maasikas\";\"Tiit Tamm & Poeg\"\r\n"
                       "\"AY1\";\"P1\";\"1.50\";\"0.00\"\r\n")
                .replace("ü", "\xFC"));
  EXPECT_EQ(Struct(s, {900}, Seaded(u',', 1257, true, false)).bytes,
            QByteArray("\"All\xFCksus\";\"Tasuliik\";\"Mari Maasikas\"\r\n\"Ladu\";\"P\xF5hipalk\";\"1,50\"\r\n"));
}

// The contract's items of the range are read once, however many lines and levels; a
// contract's name hidden from the role leaves its header field empty.
TEST(TooHStruct, ItemsReadOncePerContractAndHiddenName) {
  ExportsSession s;
  const TStructRun run = Struct(s, {900, 905}, Seaded(u',', 1252, true, true, {gaiKuluYksus, gaiAnalyytika}),
                                NoRights(), March(1), March(31));
  EXPECT_EQ(run.reads, 2);
  const QList<QByteArray> lines = run.bytes.split('\n');
  ASSERT_GE(lines.size(), 4) << run.bytes.toStdString();
  EXPECT_EQ(lines[0], QByteArray("\"All\xFCksus\";\"Anal\xFC\xFCtika\";\"\";\"\"\r"));
  EXPECT_TRUE(run.bytes.contains("\"(AY1) Ladu\";\"<m\xE4\xE4ramata>\";\"10,00\";\"0,00\"\r\n"))
      << run.bytes.toStdString();
  // A subunit and a code without a code of their own: "()" and the name.
  EXPECT_TRUE(run.bytes.contains("\"() Riiul\";\"(A1) Alfa ; () Beeta\";\"1,50\";\"0,00\"\r\n"))
      << run.bytes.toStdString();
  EXPECT_TRUE(run.bytes.contains("\"() Riiul\";\"() Beeta\";\"0,00\";\"2,00\"\r\n")) << run.bytes.toStdString();
}

TEST(TooHStruct, CodePages) {
  EXPECT_EQ(ResolveCodePage(0, QString()), 1252);
  EXPECT_EQ(ResolveCodePage(1, QString()), 65001);
  EXPECT_EQ(ResolveCodePage(3, QString()), 1257);
  EXPECT_EQ(ResolveCodePage(4, QString()), 28603);
  EXPECT_EQ(ResolveCodePage(-1, QString()), 1252);
  EXPECT_EQ(ResolveCodePage(-1, QStringLiteral("1257")), 1257);
  EXPECT_THROW_MSG(ResolveCodePage(-1, QStringLiteral("1251")), vix::Exception, "Kodeering \"1251\" ei ole toetatud");
  EXPECT_THROW_MSG(ResolveCodePage(-1, QStringLiteral("x")), vix::Exception, "Kodeering \"x\" ei ole toetatud");
}

TEST(TooHStruct, CancelWritesNothing) {
  ExportsSession s;
  vix::test::TempDir dir;
  const QString file = dir.file(QStringLiteral("s.csv"));
  TTooHStructExport exporter(*s.dm, AllRights(), March(1), March(31), Seaded(u',', 1252));
  vix::opf::TRunProgress progress;
  progress.CancelAfterPolls(2);
  EXPECT_FALSE(progress.Execute([&](vix::opf::IProgressIndicator& indicator) {
    EXPECT_FALSE(
        exporter.Export({GetBOOf<TBOTooleping>(*s.dm, 900), GetBOOf<TBOTooleping>(*s.dm, 905)}, file, indicator));
  }));
  EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
}  // namespace qor::test
