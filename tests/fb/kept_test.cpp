// The statements an attachment keeps prepared from one transaction to the next, the
// counters that show what an operation cost, and the read-only read-committed mode.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "fb/cancellable.h"
#include "fb/connection.h"
#include "fb/error.h"
#include "fb/keptstatements.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "support/testdb.h"

using namespace vix;
using namespace vix::fb;

namespace {

test::TestDatabase& Db() {
  static test::TestDatabase db(
      {QStringLiteral("CREATE TABLE TAB_Arv (UID INTEGER NOT NULL PRIMARY KEY, A INTEGER);\n")});
  return db;
}

const QString kCount = QStringLiteral("SELECT COUNT(*) FROM TAB_Arv WHERE A >= :A");

// The rows of TAB_Arv with A >= from, by the statement run again.
int countFrom(KeptStatement& st, int from) {
  st->close();
  st->setInt(u"A", from);
  EXPECT_TRUE(st->fetch());
  return st->asInt(0);
}

TEST(KeptStatements, AStatementStaysPreparedForTheNextTransactionAndSeesItsRows) {
  Attachment& att = Db().attachment();
  KeptStatements kept;
  const Attachment::Counts start = att.counts();
  {
    Transaction tr(att, TrMode::ReadOnly);
    KeptStatement st = kept.take(tr, kCount);
    EXPECT_EQ(countFrom(st, 0), 0);
  }
  {
    Transaction write(att);
    executeImmediate(write, QStringLiteral("INSERT INTO TAB_Arv (UID, A) VALUES (1, 5)"));
    write.commit();
  }
  const Attachment::Counts before = att.counts();
  {
    // The same text in another transaction: no prepare, and the row committed since counts.
    Transaction tr(att, TrMode::ReadOnly);
    KeptStatement st = kept.take(tr, kCount);
    EXPECT_EQ(countFrom(st, 0), 1);
    // asked again while on loan (a load inside a load): prepared once more, both kept
    KeptStatement second = kept.take(tr, kCount);
    EXPECT_EQ(countFrom(second, 6), 0);
    EXPECT_EQ(countFrom(st, 5), 1) << "the first statement's cursor is its own";
  }
  const Attachment::Counts used = att.counts() - before;
  EXPECT_EQ(used.prepares, 1u);
  EXPECT_EQ(used.executes, 3u);
  EXPECT_EQ(used.transactions, 1u);
  EXPECT_EQ(used.writeTransactions, 0u);
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_EQ((before - start).writeTransactions, 1u);
  kept.releaseIdle();
  EXPECT_EQ(kept.size(), 0u);
  Db().execute(QStringLiteral("DELETE FROM TAB_Arv"));
}

TEST(KeptStatements, AtMostTheCapacityIsKeptTheOneUnusedLongestGoesFirst) {
  Attachment& att = Db().attachment();
  KeptStatements kept(2);
  const auto text = [](int n) { return QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(n); };
  Transaction tr(att, TrMode::ReadOnly);
  for (int n : {1, 2, 1, 3}) kept.take(tr, text(n)).reset();
  EXPECT_EQ(kept.size(), 2u);
  // 1 and 3 were used last: 2 went, so only it is prepared again.
  const Attachment::Counts before = att.counts();
  for (int n : {1, 3, 2}) kept.take(tr, text(n)).reset();
  EXPECT_EQ((att.counts() - before).prepares, 1u);
  // A statement that does not prepare is not kept.
  EXPECT_THROW(kept.take(tr, QStringLiteral("SELECT X FROM TAB_Puudub")), Error);
  EXPECT_EQ(kept.size(), 2u);
}

TEST(KeptStatements, StructureChangesFreeTheIdleOnesAndADetachFreesTheRest) {
  auto att = Attachment::attach(Db().params());
  {
    Transaction tr(*att, TrMode::ReadOnly);
    att->kept().take(tr, kCount).reset();
  }
  EXPECT_EQ(att->kept().size(), 1u);
  {
    // The kept statement holds the table in use: it goes before the index is made.
    Transaction tr(*att);
    executeImmediate(tr, QStringLiteral("CREATE INDEX IX_Arv_A ON TAB_Arv (A)"));
    tr.commit();
  }
  EXPECT_EQ(att->kept().size(), 0u);
  {
    Transaction tr(*att, TrMode::ReadOnly);
    KeptStatement st = att->kept().take(tr, kCount);
    EXPECT_EQ(countFrom(st, 0), 0);
  }
  EXPECT_EQ(att->kept().size(), 1u);
  att->detach();  // with a statement kept: freed before the detach
  // Another attachment can drop the index the freed statement used.
  Transaction tr(Db().attachment());
  executeImmediate(tr, QStringLiteral("DROP INDEX IX_Arv_A"));
  tr.commit();
}

TEST(ReadOnlyTransaction, ReadsCommittedRowsAndRefusesWrites) {
  Attachment& att = Db().attachment();
  Transaction reader(att, TrMode::ReadOnly);
  Statement count(reader, kCount);
  count.setInt(u"A", 0);
  ASSERT_TRUE(count.fetch());
  EXPECT_EQ(count.asInt(0), 0);
  count.close();
  {
    Transaction write(att);
    executeImmediate(write, QStringLiteral("INSERT INTO TAB_Arv (UID, A) VALUES (2, 7)"));
    write.commit();
  }
  // Read committed: the next statement sees what was committed since the start.
  ASSERT_TRUE(count.fetch());
  EXPECT_EQ(count.asInt(0), 1);
  count.close();
  Statement insert(reader, QStringLiteral("INSERT INTO TAB_Arv (UID, A) VALUES (3, 1)"));
  EXPECT_THROW(insert.execute(), Error);
  reader.commit();
  Db().execute(QStringLiteral("DELETE FROM TAB_Arv"));
}

}  // namespace

// A poll that throws leaves only when the call running on the worker is over: the call
// lives on the caller's frame.
TEST(CancellableCalls, APollThatThrowsWaitsForTheCallBeforeItLeaves) {
  std::atomic<bool> over{false};
  CancellableCalls calls(
      Db().attachment(), []() -> bool { throw std::runtime_error("poll failed"); }, std::chrono::milliseconds(5));
  const std::function<void()> call = [&over] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    over = true;
  };
  EXPECT_THROW(calls.run(call), std::runtime_error);
  EXPECT_TRUE(over);
}
