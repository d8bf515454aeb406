#pragma once
// Rows of many persons for the benchmark databases: each person with one contract and one
// annex, all three under the same identity, written with prepared statements in the
// caller's transaction.
#include <QString>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/types.h"

namespace qor::bench {

class AnnexRows {
 public:
  // `annexColumns` and `annexValues` add columns to the annex row (", THMeetod" and ", :T");
  // the caller binds their parameters through annex() before each add().
  explicit AnnexRows(vix::fb::Transaction& tr, const QString& annexColumns = {}, const QString& annexValues = {})
      : isik_(tr, QStringLiteral("INSERT INTO TAB_Isik(UID, Eesnimi, Perenimi) VALUES(:U, 'A', 'B')")),
        leping_(tr, QStringLiteral("INSERT INTO TAB_Tooleping(UID, Isik, Alates) VALUES(:U, :U, :A)")),
        lisa_(tr, QStringLiteral("INSERT INTO TAB_ToolepLisa(UID, Tooleping, Alates%1) VALUES(:U, :U, :A%2)")
                      .arg(annexColumns, annexValues)) {}

  vix::fb::Statement& annex() { return lisa_; }

  // Person `id`, its contract `id` and the contract's annex `id`, both from `alates`.
  void add(int id, vix::TIntDate alates) {
    for (vix::fb::Statement* st : {&isik_, &leping_, &lisa_}) {
      st->setInt(u"U", id);
      if (st != &isik_) st->setInt(u"A", alates);
      st->execute();
    }
  }

 private:
  vix::fb::Statement isik_, leping_, lisa_;
};

}  // namespace qor::bench
