#pragma once
#include <QString>
#include <QStringList>

#include "lib/types.h"

// The texts and small decisions of the main window's own commands, without a window:
// the SQL script's load results, the file dialogs' filters, the report registration's
// texts, the work-kind registers' masks and the version box. Qt Core only.
namespace qor {

// The program version's day (2023-12-18), shown by the version box.
inline constexpr vix::TIntDate ProgramVersionDate = 45278;

// "SQL skriptide käivitamiseks ..." lives with the script run (start/upgrade.h).

// The error for what LoadFileOrArchiveMember answered when loading the SQL script
// `fileName` (lib/archivefile.h); empty for lfrLoaded (0):
//   -1 "Fail "<file>" ei ole sobivas formaadis (sql)."
//    1 "Faili "<file>" ei leitud."
//    2 "Fail "<file>" sisaldab rohkem kui ühte sql faili."
//   other "Faili "<file>" lugemisel viga: <code>"
QString SQLScriptLoadErrorText(int result, const QString& fileName);

// An open dialog's filter in Qt's form ("Caption (*.a *.b);;...") and the entry it starts on.
struct TFileDialogFilter {
  QString Filter;
  QString Selected;
};
// A filter written as "Caption|*.a;*.b|Caption|*.c" in Qt's form ("Caption (*.a *.b);;
// Caption (*.c)"), the entry `index` (from 1) selected.
TFileDialogFilter FileDialogFilter(QStringView captionsAndPatterns, int index = 1);
// Which entry of `filter` `entry` is, from 1; 0 when none.
int FileDialogFilterIndex(const TFileDialogFilter& filter, const QString& entry);
// "Vali SQL skript": SQL, ZIP, SQL and ZIP together (selected) and all files.
TFileDialogFilter SQLScriptFileFilter();
// "Vali aruande fail": report packages (".vixrd"), ZIP and 7z archives, both together
// (selected) and all files.
TFileDialogFilter ReportFileFilter();

inline constexpr QStringView ReportPackageExtension = u"vixrd";
// "Registreerin aruanded failist "<file>""
QString RegisteringReportsText(const QString& fileName);
// "Aruannete registreerimine katkestati."
QString ReportRegistrationCancelledText();
// "Uusi aruandeid registreeriti <count>. Kas soovid kohe määrata millised rollid neid
// aruandeid näevad?"
QString NewReportsQuestion(int count);

// The kind mask of the work-kind register a main-menu item opens: "miregTooliigid" 1
// (work), "miregVahetus" 128 (shifts), "miregPuudumised" 262 (vacation, sickness and
// absence). Any other item raises vix::Exception "Unknown sender".
int WorkKindRegisterMask(const QString& itemName);

// "QORman.pdf" in `programFolder`: the user manual.
QString UserManualPath(const QString& programFolder);

// What the version box shows.
struct TVersionInfo {
  int Major = 0, Minor = 0, Release = 0, Build = 0;  // the program file's version
  vix::TIntDate LinkDate = vix::NoDate;              // the day the program was built
  vix::TIntDate VersionDate = vix::NoDate;           // the program version's day
  int DBVersion = 0;                                 // the database structure version
  QString DBLocation;
  int Users = 0;  // connected users
  QString Computer;
  QString UserName;
  QString RoleName;
};
// The version box's lines:
//   "EXE: <major>.<minor>.<release>.<build> (<link date dd.mm.yyyy>)"
//   "Kuupäev: <version date dd.mm.yyyy>"
//   "DB ver: <structure version>"
//   "DB: <location>"
//   "Users: <count>"
//   "Arvuti: <computer>"
//   "<user> @ <role>"
QStringList VersionLines(const TVersionInfo& info);
// The lines joined by CR LF.
QString VersionBoxText(const TVersionInfo& info);

// "Valmis!": the end of the database maintenance.
QString MaintenanceDoneText();

}  // namespace qor
