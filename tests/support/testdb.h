#pragma once
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <utility>

#include "fb/connection.h"

namespace vix::test {

// A temporary folder removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const QString& path() const { return path_; }
  QString file(const QString& name) const { return path_ + u'/' + name; }

 private:
  QString path_;
};

// A throw-away embedded database made from the product's scripts, then `extraScripts`
// (test-only tables and data), in a temporary folder. Stays attached while it lives.
class TestDatabase {
 public:
  explicit TestDatabase(const QStringList& extraScripts = {});
  ~TestDatabase();
  const fb::ConnectParams& params() const { return params_; }
  fb::Attachment& attachment() { return *att_; }
  std::unique_ptr<fb::Attachment> attachAgain() const;  // a second attachment

  // Integer parameters of a statement, bound by name: {{u"U", 7000}, {u"L", 45292}}.
  using IntParams = std::initializer_list<std::pair<const char16_t*, int>>;
  // Runs one statement in a transaction of its own and commits it; raises fb::Error.
  void execute(const QString& sql, IntParams params = {});
  // The first column of the first row of `sql` as a number; -1 without a row.
  int queryInt(const QString& sql, IntParams params = {});
  // The first column of the first row as text: "<NULL>" for NULL, "<none>" without a row.
  QString queryText(const QString& sql, IntParams params = {});

 private:
  TempDir dir_;
  fb::ConnectParams params_;
  std::unique_ptr<fb::Attachment> att_;
};

}  // namespace vix::test
