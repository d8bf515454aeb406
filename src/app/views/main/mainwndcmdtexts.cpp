/*
 * Builds the messages, file-dialog filters, register masks and version lines that the main
 * window's commands show or pass on. The functions keep no state and open no dialog or file: the
 * helpers behind RunMainWndCommand gather the values, call in here and hand the result to the
 * window's UI. The filter functions share one text form, entries joined by ";;", so a selected
 * entry can be found again by its exact text.
 */
#include "views/main/mainwndcmdtexts.h"

#include <QDir>

#include "lib/archivefile.h"
#include "lib/exception.h"
#include "lib/formatdatetime.h"

namespace qor {

namespace {
QString Quoted(const QString& text) { return u'"' + text + u'"'; }

// A day as "dd.mm.yyyy" whatever the program's date settings.
QString DottedDay(vix::TIntDate day) { return vix::lib::FormatIntDate(QStringLiteral("dd.mm.yyyy"), day); }
}  // namespace

QString SQLScriptLoadErrorText(int result, const QString& fileName) {
  switch (result) {
    case vix::lib::lfrLoaded:
      return {};
    case vix::lib::lfrNoMatch:
      return QStringLiteral("Fail ") + Quoted(fileName) + QStringLiteral(" ei ole sobivas formaadis (sql).");
    case vix::lib::lfrNotFound:
      return QStringLiteral("Faili ") + Quoted(fileName) + QStringLiteral(" ei leitud.");
    case vix::lib::lfrManyMatches:
      return QStringLiteral("Fail ") + Quoted(fileName) + QStringLiteral(" sisaldab rohkem kui ühte sql faili.");
    // A code without a text of its own still reaches the user as its number.
    default:
      return QStringLiteral("Faili ") + Quoted(fileName) + QStringLiteral(" lugemisel viga: ") +
             QString::number(result);
  }
}

// Splits at "|" and takes the parts in pairs: "A|*.a;*.b|B|*.c" with index 2 gives "A (*.a *.b);;B
// (*.c)" and selects "B (*.c)". An index outside the entries selects an empty string, since
// value() checks the range.
TFileDialogFilter FileDialogFilter(QStringView captionsAndPatterns, int index) {
  const QList<QStringView> parts = captionsAndPatterns.split(u'|');
  QStringList entries;
  // Testing i + 1 keeps the pattern's access in range; a last caption without a pattern is
  // dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    entries << parts[i].toString() + QStringLiteral(" (") + parts[i + 1].toString().replace(u';', u' ') +
                   QLatin1Char(')');
  return {entries.join(QStringLiteral(";;")), entries.value(index - 1)};
}

int FileDialogFilterIndex(const TFileDialogFilter& filter, const QString& entry) {
  // indexOf answers -1 for an unknown entry, so adding 1 yields the 0 that means none. The
  // comparison is exact, spaces and case included.
  return static_cast<int>(filter.Filter.split(QStringLiteral(";;")).indexOf(entry)) + 1;
}

TFileDialogFilter SQLScriptFileFilter() {
  // One string serves as both list entry and selection, so the two cannot drift apart; its index
  // is 3.
  const QString both = QStringLiteral("SQL ja ZIP failid (*.sql *.zip)");
  return {QStringLiteral("SQL failid (*.sql);;ZIP failid (*.zip);;") + both + QStringLiteral(";;Kõik failid (*)"),
          both};
}

TFileDialogFilter ReportFileFilter() {
  const QString ext = ReportPackageExtension.toString();
  const QString both = ext.toUpper() + QStringLiteral(" ja ZIP failid (*.") + ext + QStringLiteral(" *.zip *.7z)");
  return {QStringLiteral("VIX aruande kirjeldus (*.") + ext + QStringLiteral(");;ZIP failid (*.zip *.7z);;") + both +
              QStringLiteral(";;Kõik failid (*)"),
          both};
}

QString RegisteringReportsText(const QString& fileName) {
  return QStringLiteral("Registreerin aruanded failist ") + Quoted(fileName);
}

QString ReportRegistrationCancelledText() { return QStringLiteral("Aruannete registreerimine katkestati."); }

QString NewReportsQuestion(int count) {
  return QStringLiteral("Uusi aruandeid registreeriti ") + QString::number(count) +
         QStringLiteral(". Kas soovid kohe määrata millised rollid neid aruandeid näevad?");
}

int WorkKindRegisterMask(const QString& itemName) {
  if (itemName == QLatin1String("miregTooliigid")) return 1;
  if (itemName == QLatin1String("miregVahetus")) return 128;
  // 262 is 256 + 4 + 2, three kinds in one mask, while the other items have a single bit each.
  if (itemName == QLatin1String("miregPuudumised")) return 262;
  throw vix::Exception(QStringLiteral("Unknown sender"));
}

QString UserManualPath(const QString& programFolder) {
  // Only joins the path; OpenUserManual checks that the file exists.
  return QDir(programFolder).filePath(QStringLiteral("QORman.pdf"));
}

QStringList VersionLines(const TVersionInfo& info) {
  // Each arg() fills the lowest placeholder left, so the order of the calls is the order of the
  // version parts.
  return {QStringLiteral("EXE: %1.%2.%3.%4 (%5)")
              .arg(info.Major)
              .arg(info.Minor)
              .arg(info.Release)
              .arg(info.Build)
              .arg(DottedDay(info.LinkDate)),
          QStringLiteral("Kuupäev: ") + DottedDay(info.VersionDate),
          QStringLiteral("DB ver: ") + QString::number(info.DBVersion),
          QStringLiteral("DB: ") + info.DBLocation,
          QStringLiteral("Users: ") + QString::number(info.Users),
          QStringLiteral("Arvuti: ") + info.Computer,
          info.UserName + QStringLiteral(" @ ") + info.RoleName};
}

QString VersionBoxText(const TVersionInfo& info) { return VersionLines(info).join(QStringLiteral("\r\n")); }

QString MaintenanceDoneText() { return QStringLiteral("Valmis!"); }

}  // namespace qor
