#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "lib/intdate.h"
#include "rep/script/script.h"

// The developer's script runner: compiles and runs one file, writes its output to stdout and
// its messages to stderr.
//
//   vixscript [--template | --code] FILE
//
// A file ending in .html, .htm, .css or .tmpl is a template unless --code says otherwise;
// any other is code. Includes are files of FILE's folder. The clock is the machine's local
// time. Exit code: 0 done, 1 compile errors, 2 a run-time error, 3 bad usage or no file.
namespace {

vix::TDateTime LocalNow() {
  const QDateTime now = QDateTime::currentDateTime();
  const QTime t = now.time();
  return vix::lib::EncodeDateTime(vix::lib::FromQDate(now.date()), t.hour(), t.minute(), t.second(), t.msec());
}

int Usage() {
  std::fprintf(stderr, "usage: vixscript [--template | --code] FILE\n");
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  int kind = -1;
  if (!args.isEmpty() && args.front() == QLatin1String("--template")) {
    kind = 1;
    args.pop_front();
  } else if (!args.isEmpty() && args.front() == QLatin1String("--code")) {
    kind = 0;
    args.pop_front();
  }
  if (args.size() != 1) return Usage();
  const QFileInfo info(args.front());
  QFile file(info.filePath());
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "vixscript: cannot read %s\n", qPrintable(info.filePath()));
    return 3;
  }
  if (kind < 0) {
    const QString ext = info.suffix().toLower();
    kind = ext == QLatin1String("html") || ext == QLatin1String("htm") || ext == QLatin1String("css") ||
           ext == QLatin1String("tmpl");
  }
  using namespace vix::script;
  CompileOptions options;
  const QDir folder = info.absoluteDir();
  options.include = [folder](const QString& name) -> std::optional<QByteArray> {
    QFile f(folder.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
  };
  // A unit "A.B" is the file "A.B.pas" of the same folder.
  options.needUnit = [folder](const QString& name) -> std::optional<QByteArray> {
    QFile f(folder.filePath(name + QStringLiteral(".pas")));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
  };
  const CompileResult compiled =
      Compile({info.fileName(), file.readAll(), kind ? SourceKind::Template : SourceKind::Code}, options);
  if (!compiled.ok()) {
    std::fputs(MessagesText(compiled.messages).toUtf8().constData(), stderr);
    return 1;
  }
  OutputBuffer out;
  RunOptions run;
  run.clock = LocalNow;
  const RunResult result = Run(*compiled.program, out, run);
  std::fwrite(out.bytes().constData(), 1, static_cast<std::size_t>(out.bytes().size()), stdout);
  std::fflush(stdout);
  if (!result.ok()) {
    std::fputs(MessagesText(result.messages).toUtf8().constData(), stderr);
    return 2;
  }
  return 0;
}
