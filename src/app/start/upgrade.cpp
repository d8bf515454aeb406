#include "start/upgrade.h"

#include <QStringList>
#include <map>
#include <utility>

#include "dm/dm.h"
#include "opf/firebird/fbdm.h"
#include "opf/progress.h"

namespace qor {

namespace {

// The first and last version of a step named prefix + a + "_" + b + ".sql" (decimal
// numbers as QString::number writes them, b > a); nullopt for any other name.
std::optional<std::pair<int, int>> stepVersions(const QString& name, const QString& prefix) {
  if (!name.startsWith(prefix) || !name.endsWith(QStringLiteral(".sql"))) return std::nullopt;
  const QStringList parts = name.mid(prefix.size(), name.size() - prefix.size() - 4).split(u'_');
  if (parts.size() != 2) return std::nullopt;
  bool okFrom = false, okTo = false;
  const int a = parts[0].toInt(&okFrom);
  const int b = parts[1].toInt(&okTo);
  if (!okFrom || !okTo || parts[0] != QString::number(a) || parts[1] != QString::number(b) || a >= b)
    return std::nullopt;
  return std::pair{a, b};
}

}  // namespace

// The steps' stored procedure and trigger sources are kept: Firebird 3 refuses to change
// its system tables (RDB$PROCEDURES, RDB$TRIGGERS), so a closing statement that cleared
// them would fail every upgrade after its steps were committed.
std::optional<QByteArray> BuildUpgradeScript(const vix::res::EmbeddedText* steps, const QString& prefix, int from,
                                             int to) {
  if (from >= to) return std::nullopt;
  // From each version inside from..to the step that reaches farthest without passing `to`;
  // the walk looks only at stored steps, so any stored version answers at once.
  std::map<int, std::pair<int, const vix::res::EmbeddedText*>> farthest;
  for (const vix::res::EmbeddedText* step = steps; step && step->name; ++step) {
    const auto versions = stepVersions(QString::fromUtf8(step->name), prefix);
    if (!versions || versions->first < from || versions->second > to) continue;
    auto [it, added] = farthest.try_emplace(versions->first, versions->second, step);
    if (!added && it->second.first < versions->second) it->second = {versions->second, step};
  }
  QByteArray script;
  for (int current = from; current != to;) {
    const auto found = farthest.find(current);
    if (found == farthest.end()) return std::nullopt;
    const auto [next, step] = found->second;
    QByteArray bytes(step->data, static_cast<qsizetype>(step->size));
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    script += bytes;
    script +=
        QStringLiteral("\r\nUPDATE SYS_Params SET ParInt = %1 WHERE(UID = 2);\r\nCOMMIT WORK;\r\n").arg(next).toUtf8();
    current = next;
  }
  return script;
}

bool ExecuteSQLScript(vix::opf::TOPFDMFireBirdUIB& dm, QIODevice& script, IStartUI& ui) {
  const int connections = dm.GetConnectionCount();
  if (connections >= 2) {
    ui.ShowMessage(TStartMessageKind::Error, ExclusiveAccessText(connections));
    return false;
  }
  struct QuestionsScope {
    vix::opf::TOPFDMFireBirdUIB& dm;
    ~QuestionsScope() { dm.SetQuestions(nullptr); }
  } scope{dm};
  dm.SetQuestions(ui.ScriptQuestions());
  return ui.RunWithProgressLog([&](vix::opf::IProgressIndicator& log) { dm.RunSQLScript(script, &log); });
}

}  // namespace qor
