#include "casefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace vix::script::test {

std::vector<ScriptCase> ParseCaseFile(const QString& fileName, const QByteArray& text) {
  QByteArray body = text;
  if (body.endsWith('\n')) body.chop(1);
  const QList<QByteArray> lines = body.split('\n');
  std::vector<ScriptCase> cases;
  enum class Section { None, Script, Item, Output, Messages } section = Section::None;
  QList<QByteArray> content;
  auto flush = [&]() {
    const QByteArray joined = content.join('\n');
    content.clear();
    if (section == Section::None) return;
    ScriptCase& c = cases.back();
    switch (section) {
      case Section::Script:
        c.script = joined;
        break;
      case Section::Item:
        c.items.back().second = joined;
        break;
      case Section::Output:
        c.output = QString::fromUtf8(joined);
        break;
      case Section::Messages:
        c.messages = QString::fromUtf8(joined);
        break;
      default:
        break;
    }
  };
  for (int n = 0; n < lines.size(); ++n) {
    const QByteArray& line = lines[n];
    if (!line.startsWith("//== ")) {
      if (section == Section::None && !line.trimmed().isEmpty())
        throw std::runtime_error(
            QStringLiteral("%1:%2: text before the first case").arg(fileName).arg(n + 1).toStdString());
      content.push_back(line);
      continue;
    }
    flush();
    const QString header = QString::fromUtf8(line.mid(5)).trimmed();
    const QString word = header.section(QLatin1Char(' '), 0, 0);
    const QString rest = header.section(QLatin1Char(' '), 1).trimmed();
    if (word == QLatin1String("case") || word == QLatin1String("template")) {
      ScriptCase c;
      c.file = QFileInfo(fileName).completeBaseName();
      c.line = n + 1;
      c.title = rest;
      c.isTemplate = word == QLatin1String("template");
      cases.push_back(std::move(c));
      section = Section::Script;
    } else if (section == Section::None) {
      throw std::runtime_error(
          QStringLiteral("%1:%2: a section before the first case").arg(fileName).arg(n + 1).toStdString());
    } else if (word == QLatin1String("item")) {
      cases.back().items.push_back({rest, QByteArray()});
      section = Section::Item;
    } else if (word == QLatin1String("output")) {
      section = Section::Output;
    } else if (word == QLatin1String("messages")) {
      section = Section::Messages;
    } else {
      throw std::runtime_error(
          QStringLiteral("%1:%2: unknown section \"%3\"").arg(fileName).arg(n + 1).arg(word).toStdString());
    }
  }
  flush();
  return cases;
}

std::vector<ScriptCase> LoadCaseDir(const QString& dir) {
  std::vector<ScriptCase> all;
  const QStringList files = QDir(dir).entryList({QStringLiteral("*.cases")}, QDir::Files, QDir::Name);
  for (const QString& f : files) {
    QFile file(QDir(dir).filePath(f));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + f.toStdString());
    std::vector<ScriptCase> cases = ParseCaseFile(f, file.readAll());
    for (ScriptCase& c : cases) all.push_back(std::move(c));
  }
  return all;
}

}  // namespace vix::script::test
