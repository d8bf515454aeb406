#include "runcase.h"

namespace vix::script::test {

namespace {

CompileOptions OptionsFor(const QList<QPair<QString, QByteArray>>& items) {
  CompileOptions options;
  options.include = [items](const QString& name) -> std::optional<QByteArray> {
    for (const auto& item : items)
      if (item.first.compare(name, Qt::CaseInsensitive) == 0) return item.second;
    return std::nullopt;
  };
  // A unit is the last item whose name, or name without its extension, is the unit's.
  options.needUnit = [items](const QString& unit) -> std::optional<QByteArray> {
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
      const QString& name = it->first;
      const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
      if (name.compare(unit, Qt::CaseInsensitive) == 0 ||
          (dot > 0 && name.left(dot).compare(unit, Qt::CaseInsensitive) == 0))
        return it->second;
    }
    return std::nullopt;
  };
  return options;
}

QString Lines(const QList<Message>& messages) {
  QString text = MessagesText(messages);
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

}  // namespace

CaseRun RunSource(const QByteArray& script, SourceKind kind, const QList<QPair<QString, QByteArray>>& items,
                  std::function<bool()> cancel) {
  CaseRun r;
  const CompileResult compiled = Compile({QStringLiteral("main"), script, kind}, OptionsFor(items));
  if (!compiled.ok()) {
    r.messages = Lines(compiled.messages);
    return r;
  }
  OutputBuffer out;
  RunOptions options;
  options.clock = [] { return kTestNow; };
  options.cancel = std::move(cancel);
  const RunResult run = Run(*compiled.program, out, options);
  r.output = out.text();
  r.messages = Lines(run.messages);
  return r;
}

QByteArray RunBytes(const QByteArray& script, SourceKind kind, const QList<QPair<QString, QByteArray>>& items) {
  const CompileResult compiled = Compile({QStringLiteral("main"), script, kind}, OptionsFor(items));
  if (!compiled.ok()) return "compile error: " + MessagesText(compiled.messages).toUtf8();
  OutputBuffer out;
  RunOptions options;
  options.clock = [] { return kTestNow; };
  const RunResult run = Run(*compiled.program, out, options);
  if (!run.ok()) return "run error: " + MessagesText(run.messages).toUtf8();
  return out.bytes();
}

}  // namespace vix::script::test
