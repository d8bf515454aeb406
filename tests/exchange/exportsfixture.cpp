/*
 * Holds the database that the export tests share and the helpers that make their output
 * comparable. The tests quote its UIDs, minutes and texts, so a changed row in the seed shows up
 * in their expected files and counts. An export is written to a file, read back with ReadFile and,
 * where the time or the program's version would differ, put through Masked; Golden gives an
 * expected text as one unbroken line.
 */
#include "exportsfixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "support/seed.h"

namespace qor::test {

namespace {

// Dates are day numbers and times are minutes: Kuupaev 45358 is 7 March 2024, AlgMinut 540 is 9:00
// and Kestus 90 lasts until 10:30. Annexes 910 and 911 meet without a gap, 45366 and 45367 being
// 15 and 16 March. Rows without ExtID, such as 102 and 132, make an export fall back to the name,
// and the ampersand of person 802 has to be escaped in XML. Tests count on annexes 914 and 915
// having no Allyksus. Parents come before the rows that name them.
const char* kSeed = R"sql(
INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (100, 'Ettevõte', 'E');
INSERT INTO TAB_Allyksus (UID, Name, ExtID, Parent) VALUES (101, 'Ladu', 'AY1', 100);
INSERT INTO TAB_Allyksus (UID, Name, Parent) VALUES (102, 'Riiul', 101);
INSERT INTO TAB_Allyksus (UID, Name, Parent) VALUES (103, 'Kontor "Ida"', 100);
INSERT INTO TAB_Amet (UID, Name, ExtID) VALUES (110, 'Laotööline', 'LT');
INSERT INTO TAB_Tasuliik (UID, Name, ExtID, Yletunnid) VALUES (120, 'Põhipalk', 'P1', 'F');
INSERT INTO TAB_Tasuliik (UID, Name, ExtID, Yletunnid) VALUES (121, 'Ületöö', 'YT', 'T');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, Tasuliik) VALUES (200, 'Töö', 'T', 0, 'F', 'T', 'F', 120);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (230, 'Puhkus', 'PH', 1, 'F', 'F', 'T');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (231, 'Haigus', 'HA', 2, 'F', 'F', 'T');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (240, 'Õhtu', 'O', 7, 'F', 'T', 'F', 960, 480);
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (130, 'Projektid');
INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category) VALUES (131, 'Alfa', 'A1', 130);
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (132, 'Beeta', 130);
INSERT INTO TAB_LisatasuLiik (UID, Name, ExtID) VALUES (500, 'Õhtutasu', 'OT');
INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Test');
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (330, 'E-R', 300, 2, 'T', 'F', 28);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (800, 'Mari', 'Maasikas', '48001010000', 'MM1');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (900, 800, 45292, 'L-1');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, ExtID, Amet, Allyksus, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (910, 900, 45292, 45366, 'A', 110, 101, 701, 330, 480, 1, 3, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, ExtID, Amet, Allyksus, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (911, 900, 45367, 'B', 110, 102, 701, 330, 480, 0.5, 3, 1);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (920, 900, 45352, 230, 0, 1440);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (921, 900, 45353, 230, 0, 1440);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (922, 900, 45354, 230, 0, 1440);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (923, 900, 45355, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (924, 900, 45356, 231, 0, 1440);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, Tasuliik, AlgMinut, Kestus) VALUES (925, 900, 45357, 200, 120, 480, 480);
INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (925, 131);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, Allyksus, AlgMinut, Kestus) VALUES (926, 900, 45358, 200, 102, 540, 90);
INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (926, 131);
INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (926, 132);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (927, 900, 45369, 200, 480, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (928, 900, 45358, 200, 780, 60);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, Tasuliik, Allyksus, AlgMinut, Kestus) VALUES (931, 900, 45384, 200, 120, 101, 480, 90);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (950, 900, 45357, 500, 60, 10.5);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (802, 'Tiit', 'Tamm & Poeg', 'TP');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (903, 802, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (914, 903, 45292, 701, 330, 0, 1, 1, 1);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (803, 'Ants', 'Hiline');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (904, 803, 45383);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus) VALUES (915, 904, 45352, 701, 330, 480, 1);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (804, 'Kati', 'Kask');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (905, 804, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Allyksus, THMeetod, NHMeetod, NormPH, Koormus) VALUES (916, 905, 45292, 102, 701, 330, 480, 1);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (929, 905, 45358, 200, 480, 120);
INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (929, 132);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (805, 'Olev', 'Ots');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (906, 805, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Allyksus, THMeetod, NHMeetod, NormPH, Koormus) VALUES (917, 906, 45292, 103, 701, 330, 480, 1);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (930, 906, 45358, 200, 480, 30);
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (710, 'Testid');
INSERT INTO TAB_CalcVar (UID, Name, ExtID, VarType, Flags, Source) VALUES (1000, 'Vahetusi', 'VA', 2, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, ExtID, VarType, Flags, Source) VALUES (1001, 'Norm', 'NO', 4, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, ExtID, VarType, Flags, Source) VALUES (1002, 'Puhkus', 'PS', 9, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1003, 'Koodita', 1, 0, 'cvsGraafik');
)sql";

}  // namespace

vix::test::TestDatabase& ExportsDb() {
  // The hours seed goes first: the annexes in kSeed name work-hours method 701, which kSeed itself
  // does not insert. The first call builds the database, and it then serves the whole process.
  static vix::test::TestDatabase db({QString::fromUtf8(kDayAndNightHoursSeed), QString::fromUtf8(kSeed)});
  return db;
}

// (1U << 21) - 1 is 0x1FFFFF, bits 0 to 20 set; a field given bit 21 would stay off until the
// shift grows.
TUserRights AllRights() { return TUserRights(true, 0x7F, 0, TToolepinguAndmevaljad((1U << 21) - 1)); }
// With these rights the structured hours offer neither of the two subunit levels.
TUserRights NoRights() { return TUserRights(false, 0, 0, TToolepinguAndmevaljad()); }

QString Masked(const QString& xml) {
  QString text = xml;
  // The pattern stops at the next tag, so each element is masked by itself and the text between
  // two of them stays.
  static const QRegularExpression aeg(QStringLiteral("<aeg>[^<]*</aeg>"));
  static const QRegularExpression ver(QStringLiteral("<ver>\\d+\\.\\d+\\.\\d+\\.\\d+</ver>"));
  text.replace(aeg, QStringLiteral("<aeg>AEG</aeg>"));
  text.replace(ver, QStringLiteral("<ver>VER</ver>"));
  return text;
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // The marker differs from the empty bytes of an empty file, so a test can prove that a cancelled
  // export made none.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

QString Golden(const QString& name) {
  QFile file(QStringLiteral(QOR_EXPORTS_GOLDEN) + u'/' + name);
  // The text names the file, so a comparison with it fails and says what is absent.
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<golden file %1 missing>").arg(name);
  QStringList lines;
  // A golden file may be indented: two tags on lines of their own, the second after four spaces,
  // end up side by side. Spaces at the ends of a line are lost as well, so the expected text
  // cannot depend on them there.
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) lines << line.trimmed();
  return lines.join(QString());
}

}  // namespace qor::test
