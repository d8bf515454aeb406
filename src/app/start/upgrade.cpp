#include "start/upgrade.h"

#include "opf/firebird/fbdm.h"
#include "opf/progress.h"

namespace qor {

namespace {

const vix::res::EmbeddedText* findStep(const vix::res::EmbeddedText* steps, const QString& name) {
  return steps ? vix::res::findEmbedded(steps, (name + QStringLiteral(".sql")).toUtf8().constData()) : nullptr;
}

}  // namespace

// The steps' stored procedure and trigger sources are kept: Firebird 3 refuses to change
// its system tables (RDB$PROCEDURES, RDB$TRIGGERS), so a closing statement that cleared
// them would fail every upgrade after its steps were committed.
std::optional<QByteArray> BuildUpgradeScript(const vix::res::EmbeddedText* steps, const QString& prefix, int from,
                                             int to) {
  if (from >= to) return std::nullopt;
  QByteArray script;
  int current = from;
  int candidate = to;
  while (current != to) {
    const QString name = prefix + QString::number(current) + u'_' + QString::number(candidate);
    if (const vix::res::EmbeddedText* step = findStep(steps, name)) {
      QByteArray bytes(step->data, static_cast<qsizetype>(step->size));
      if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
      script += bytes;
      script += QStringLiteral("\r\nUPDATE SYS_Params SET ParInt = %1 WHERE(UID = 2);\r\nCOMMIT WORK;\r\n")
                    .arg(candidate)
                    .toUtf8();
      current = candidate;
      candidate = to;
    } else if (--candidate <= current) {
      return std::nullopt;
    }
  }
  return script;
}

QString ExclusiveAccessText(int connections) {
  return QStringLiteral(
             "SQL skriptide käivitamiseks peab omama andmebaasile eksklusiivset juurdepääsu, kuid hetkel on "
             "süsteemis %1 kasutajat!")
      .arg(connections);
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
