// The main window's command texts: the SQL script's load results, the file dialogs'
// filters, the work-kind registers' masks and the version box's lines.
#include "views/main/mainwndcmdtexts.h"

#include <gtest/gtest.h>

#include "lib/exception.h"
#include "lib/intdate.h"
#include "support/expect_throw.h"

namespace qor {
namespace {

// Codes 0, -1, 1 and 2 have texts of their own, 0 an empty one for success. Other codes of either
// sign share the last text, which quotes the number, as 5 and -7 show.
TEST(MainWndCmdTexts, SQLScriptLoadResults) {
  const QString file = QStringLiteral("C:/skriptid/uuendus.zip");
  const std::pair<int, const char*> cases[] = {
      {0, ""},
      {-1, "Fail \"C:/skriptid/uuendus.zip\" ei ole sobivas formaadis (sql)."},
      {1, "Faili \"C:/skriptid/uuendus.zip\" ei leitud."},
      {2, "Fail \"C:/skriptid/uuendus.zip\" sisaldab rohkem kui ühte sql faili."},
      {5, "Faili \"C:/skriptid/uuendus.zip\" lugemisel viga: 5"},
      {-7, "Faili \"C:/skriptid/uuendus.zip\" lugemisel viga: -7"},
  };
  // The expected texts are plain char literals with letters such as "ü", hence the decoding from
  // UTF-8.
  for (const auto& [result, text] : cases) EXPECT_EQ(SQLScriptLoadErrorText(result, file), QString::fromUtf8(text));
}

// The dialogs start on the entry that takes both kinds, which must be one of their entries.
TEST(MainWndCmdTexts, FileFiltersStartOnTheCombinedEntry) {
  // Each filter is one string whose entries are parted by ";;", the form Qt's file dialogs take,
  // so splitting there gives the entries in display order.
  const TFileDialogFilter sql = SQLScriptFileFilter(), reports = ReportFileFilter();
  EXPECT_EQ(sql.Filter.split(QStringLiteral(";;")),
            (QStringList{"SQL failid (*.sql)", "ZIP failid (*.zip)", "SQL ja ZIP failid (*.sql *.zip)",
                         QStringLiteral("Kõik failid (*)")}));
  // Selected has to equal an entry to the letter, patterns included; otherwise indexOf gives -1
  // instead of 2, the third entry.
  EXPECT_EQ(sql.Filter.split(QStringLiteral(";;")).indexOf(sql.Selected), 2);
  EXPECT_EQ(reports.Filter.split(QStringLiteral(";;")),
            (QStringList{"VIX aruande kirjeldus (*.vixrd)", "ZIP failid (*.zip *.7z)",
                         "VIXRD ja ZIP failid (*.vixrd *.zip *.7z)", QStringLiteral("Kõik failid (*)")}));
  EXPECT_EQ(reports.Filter.split(QStringLiteral(";;")).indexOf(reports.Selected), 2);
}

// The masks are sums of bits: 1 and 128 are single ones, while 262 is 256 + 4 + 2 and overlaps
// neither.
TEST(MainWndCmdTexts, WorkKindMasksAndReportTexts) {
  EXPECT_EQ(WorkKindRegisterMask(QStringLiteral("miregTooliigid")), 1);
  EXPECT_EQ(WorkKindRegisterMask(QStringLiteral("miregVahetus")), 128);
  EXPECT_EQ(WorkKindRegisterMask(QStringLiteral("miregPuudumised")), 262);
  // A register item outside the work kinds raises an exception rather than yielding a mask of 0.
  EXPECT_THROW_MSG(WorkKindRegisterMask(QStringLiteral("miregTootajad")), vix::Exception, "Unknown sender");
  EXPECT_EQ(RegisteringReportsText(QStringLiteral("a.vixrd")),
            QStringLiteral("Registreerin aruanded failist \"a.vixrd\""));
  EXPECT_EQ(NewReportsQuestion(3), QStringLiteral("Uusi aruandeid registreeriti 3. Kas soovid kohe määrata millised "
                                                  "rollid neid aruandeid näevad?"));
}

TEST(MainWndCmdTexts, VersionLines) {
  TVersionInfo info;
  info.Major = 3;
  info.Minor = 12;
  info.Release = 0;
  info.Build = 417;
  info.LinkDate = vix::lib::EncodeDate(2024, 1, 5);
  // A bare day number, printed as 18.12.2023, which is 18 days before the link date set above.
  info.VersionDate = 45278;
  info.DBVersion = 79;
  info.DBLocation = QStringLiteral("server:/data/plenno.fdb");
  info.Users = 4;
  info.Computer = QStringLiteral("KONTOR-7");
  info.UserName = QStringLiteral("zovArero");
  info.RoleName = QStringLiteral("Administraator");
  // Lines are joined by CR LF with none after the last, days and months are padded to two digits,
  // and user and role share the final line.
  EXPECT_EQ(VersionBoxText(info), QStringLiteral("EXE: 3.12.0.417 (05.01.2024)\r\n"
                                                 "Kuupäev: 18.12.2023\r\n"
                                                 "DB ver: 79\r\n"
                                                 "DB: server:/data/plenno.fdb\r\n"
                                                 "Users: 4\r\n"
                                                 "Arvuti: KONTOR-7\r\n"
                                                 "zovArero @ Administraator"));
}

}  // namespace
}  // namespace qor
