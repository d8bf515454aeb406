// The statements an attachment keeps prepared from one transaction to the next, the
// counters that show what an operation cost, the read-only read-committed mode, rows fetched
// ahead, and calls a user can cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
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

namespace {

// 1..n, then 8 / (8 - I): the row of 8 fails (divide by zero) when n >= 8.
QString Numbers(int n) {
  return QStringLiteral(
             "WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
             "SELECT I, 8 / (8 - I), CAST(LPAD('', 2000 + I, 'x') AS VARCHAR(8000)) FROM N")
      .arg(n);
}

// What fetch answers, row by row: "I/text length" per row, then "end" or "error".
std::string Answers(Statement& q, const std::function<bool()>& fetch) {
  std::string out;
  try {
    while (fetch()) out += std::to_string(q.asInt(0)) + "/" + std::to_string(q.asText(2).size()) + " ";
    out += "end";
  } catch (const Error&) {
    out += "error";
  }
  return out;
}

}  // namespace

// Rows fetched ahead come as a plain fetch gives them, then the end or the failure met after
// them, whatever the batches' size; fetching ahead leaves the current row as it is.
TEST(FetchAhead, RowsThenTheEndOrTheFailureInTheirPlace) {
  Attachment& att = Db().attachment();
  using std::chrono::hours;
  using std::chrono::milliseconds;
  struct Batch {
    std::size_t bytes;
    std::chrono::steady_clock::duration budget;
  };
  // A row takes some 32 kB: one, three or all of them a batch.
  const Batch batches[] = {{1, hours(1)}, {100000, hours(1)}, {1 << 20, hours(1)}, {1 << 20, milliseconds(0)}};
  for (int n : {3, 10}) {
    Transaction tr(att, TrMode::ReadOnly);
    Statement q(tr, Numbers(n));
    std::string plain;
    for (int i = 1; i <= std::min(n, 7); ++i) plain += std::to_string(i) + "/" + std::to_string(2000 + i) + " ";
    plain += n < 8 ? "end" : "error";
    EXPECT_EQ(Answers(q, [&q] { return q.fetch(); }), plain);
    for (const Batch& b : batches) {
      SCOPED_TRACE(testing::Message() << n << " rows, " << b.bytes << " bytes");
      q.close();
      const std::string ahead = Answers(q, [&q, &b] {
        if (!q.hasFetchedAhead()) q.fetchAhead(b.bytes, b.budget);
        return q.fetch();
      });
      EXPECT_EQ(ahead, plain);
    }
    // One row a batch: the row fetched ahead waits behind the current one.
    q.close();
    q.fetchAhead(1 << 20, milliseconds(0));
    ASSERT_TRUE(q.fetch());
    EXPECT_FALSE(q.hasFetchedAhead());
    q.fetchAhead(1 << 20, milliseconds(0));
    EXPECT_TRUE(q.hasFetchedAhead());
    EXPECT_EQ(q.asInt(0), 1);
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.asInt(0), 2);
    // A closed statement drops what it fetched ahead and runs again from its first row.
    q.close();
    EXPECT_FALSE(q.hasFetchedAhead());
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.asInt(0), 1);
  }
}

// Through the calls the rows come a batch at a time from their thread, as a plain fetch
// gives them; a cancel while rows are coming ends the query after the rows already read,
// and the attachment goes on.
TEST(CancellableCalls, RowsComeAsAPlainFetchGivesThemAndACancelEndsThem) {
  Attachment& att = Db().attachment();
  {
    CancellableCalls calls(
        att, [] { return false; }, std::chrono::milliseconds(5));
    Transaction tr(att, TrMode::ReadOnly);
    Statement q(tr, Numbers(10));
    const std::string plain = Answers(q, [&q] { return q.fetch(); });
    q.close();
    EXPECT_EQ(Answers(q, [&] { return calls.fetch(q); }), plain);
  }
  // Each row waits on a count the server takes a while over.
  int read = 0, polls = 0;  // the poll runs on this thread
  CancellableCalls calls(
      att, [&] { return ++polls, read >= 3; }, std::chrono::milliseconds(5));
  Transaction tr(att, TrMode::ReadOnly);
  Statement q(tr, QStringLiteral("WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N "
                                 "WHERE I < 200) SELECT I, (SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B "
                                 "WHERE A.RDB$FIELD_NAME < B.RDB$FIELD_NAME || N.I) FROM N"));
  std::string rows;
  try {
    while (calls.fetch(q)) {
      rows += std::to_string(q.asInt(0)) + " ";
      ++read;
    }
    ADD_FAILURE() << "not cancelled after " << rows;
  } catch (const Error& e) {
    EXPECT_TRUE(e.hasGdsCode(Attachment::kCancelledCode)) << e.what();
  }
  std::string expected;
  for (int i = 1; i <= read; ++i) expected += std::to_string(i) + " ";
  EXPECT_EQ(rows, expected);
  EXPECT_GE(read, 3);
  EXPECT_GT(polls, 0);
  tr.rollback();
  Transaction after(att, TrMode::ReadOnly);
  Statement one(after, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
  EXPECT_TRUE(calls.fetch(one));
  EXPECT_EQ(one.asInt(0), 1);
}
