#include "exchange/importlog.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

#include "exchange/importsetup.h"
#include "exchange/importsource.h"
#include "exchange/importtable.h"
#include "exchange/textsource.h"
#include "fb/dbfile.h"
#include "lib/savefile.h"

namespace qor {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

// The path with every link resolved, also one whose target is not there (yet): the
// canonical path of the file, else of its folder with the file's name.
QString CanonicalPath(const QString& path) {
  QFileInfo info(path);
  for (int hops = 0; hops < 32 && info.isSymLink(); ++hops) info = QFileInfo(info.symLinkTarget());
  if (const QString canonical = info.canonicalFilePath(); !canonical.isEmpty()) return canonical;
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return (folder.isEmpty() ? QDir::cleanPath(info.absolutePath()) : folder) + u'/' + info.fileName();
}

struct TRunFile {
  QString Path;
  const char* What;
};

}  // namespace

void CheckImportLogPath(const QString& logPath, const TImportSetup* setup, const QString& driver, const QString& sql,
                        const QString& baseFolder, vix::fb::Attachment* db) {
  if (logPath.isEmpty()) return;
  constexpr const char* kDatabase = "see on programmi andmebaasi fail";
  constexpr const char* kSource = "see on imporditav andmefail";
  constexpr const char* kSchema = "see on andmefailide kirjeldus schema.ini";
  std::vector<TRunFile> files;
  if (db)
    if (const QString file = vix::fb::localDatabaseFile(*db); !file.isEmpty()) files.push_back({file, kDatabase});
  if (setup) {
    files.push_back({setup->FileName(), "see on seadistusfail"});
    if (!setup->SchemaLines().isEmpty()) {
      const QString src = setup->SrcPath();
      files.push_back({src, kSource});
      files.push_back({SchemaIniOfFolder(QFileInfo(src).absolutePath()).Path, kSchema});
    }
  }
  try {
    const TImportDriver parsed = ParseImportDriver(driver);
    if (parsed.Provider == TImportDriver::TProvider::Text) {
      const QString folder = ResolveImportPath(parsed.DataSource, baseFolder);
      files.push_back({SchemaIniOfFolder(folder).Path, kSchema});  // also under a query that fails
      files.push_back({TextSourceFiles(folder, sql).Data.Path, kSource});
    }
  } catch (const EImportSourceError&) {
    // A source that cannot be read is refused when it opens; it names no file of its own.
  }
  const auto refuse = [&](const QString& what) {
    throw EImportSourceError(QString::fromUtf8("Logifailiks ei sobi \"%1\": %2").arg(logPath, what));
  };
  const QString log = CanonicalPath(logPath);
  for (const TRunFile& file : files)
    if (log.compare(CanonicalPath(file.Path), kPathCase) == 0) refuse(QString::fromUtf8(file.What));
  // Any other database, whatever its name, which the log would replace; a new name among the
  // system's devices.
  if (const QString refusal = vix::lib::WriteRefusal(logPath); !refusal.isEmpty()) refuse(refusal);
}

}  // namespace qor
