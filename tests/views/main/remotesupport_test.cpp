/*
 * Checks how the remote support client's XML configuration is put together, which addresses are
 * let into it, and how the client is started on it. Expected builds by hand the bytes a write
 * should leave on disk, and ReadAll fetches what was really written, so the comparisons are exact
 * to the byte. The files live in a temporary directory of each test, and a lambda stands in for
 * the program launcher, so no process is started. Within the last test the steps build on each
 * other: no client, an empty client file, then pieces beside it.
 */
#include "views/main/remotesupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/expect_throw.h"

using namespace qor;

namespace {

// A file that cannot be opened reads as empty. Expected is never empty, so a configuration that
// was not written fails the comparison.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The cuts fall inside the markup: the first piece ends within an open attribute value and the
// second begins with the quote that closes it.
const TRemoteSupportPieces kPieces{"<P1 t=\"", "\"/><P2>", "/></P3>"};

// Takes values already escaped and trimmed, and does no escaping itself. The port comes before the
// host, as in the written element.
QByteArray Expected(const QByteArray& id, const QByteArray& port, const QByteArray& host) {
  return "<P1 t=\"Vajame abi Plenno programmiga\"/><P2><helpee_id fixed_id=\"" + id +
         "\"/><message/></behaviour_main></main_dialog><general><layout_general use_skin=\"skin_vshaded_rect\" "
         "skin_color_1=\"FFFFFF\" skin_color_2=\"99CCFF\"/><behaviour_general><connect help_provider_port=\"" +
         port + "\" connect_at_startup=\"0\" help_provider_address=\"" + host + "\"/></P3>";
}

}  // namespace

TEST(RemoteSupport, ConfigurationIsWrittenInOrderWithEscapedValues) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("netoph3.xml"));
  struct Case {
    QString id;
    QByteArray written;
  };
  // A raw quote would end the attribute, and an XML parser turns a raw line break or tab in an
  // attribute into a space, hence the character references. Letters beyond ASCII stay as UTF-8
  // bytes: õ is C3 B5.
  const Case cases[] = {
      {QStringLiteral("Firma AS"), "Firma AS"},
      {QStringLiteral("A&B <\"x\"> 'y'"), "A&amp;B &lt;&quot;x&quot;&gt; &apos;y&apos;"},
      {QStringLiteral("\"/><connect evil=\"1"), "&quot;/&gt;&lt;connect evil=&quot;1"},
      {QStringLiteral("rida\nteine\tTõnu"), "rida&#10;teine&#9;T\xC3\xB5nu"},
      {QString(), ""},
  };
  for (const Case& c : cases) {
    // The blanks around the port must be gone in the result. All cases share one file, so each
    // write has to replace the one before.
    WriteRemoteSupportConfig(file, c.id, QStringLiteral(" 5405 "), QStringLiteral("tugi.example.ee"), kPieces);
    EXPECT_EQ(ReadAll(file), Expected(c.written, "5405", "tugi.example.ee")) << c.id.toStdString();
  }
  // The pieces compiled in form a whole document and carry no account values.
  const TRemoteSupportPieces def = DefaultRemoteSupportPieces();
  EXPECT_TRUE(def.Piece1.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
  EXPECT_TRUE(def.Piece1.endsWith("text=\""));
  EXPECT_FALSE((def.Piece1 + def.Piece2 + def.Piece3).contains("gateway"));
}

TEST(RemoteSupport, HostAndPortAreCheckedBeforeAnythingIsWritten) {
  struct Case {
    const char* host;
    const char* port;
    bool ok;
  };
  // The port is judged as a number: "080" passes as 80, and 99999999999, too big for 32 bits, must
  // be refused and not wrap into the range.
  const Case cases[] = {
      {"tugi.example.ee", "1", true},
      {"10.0.0.1", "65535", true},
      {"[fe80::1]", "80", true},
      {"::1", "80", true},
      {"localhost", "080", true},
      {"", "80", false},
      {"tugi example", "80", false},
      {"a\"b", "80", false},
      {"a<b>", "80", false},
      {"-x.ee", "80", false},
      {"[fe80::1", "80", false},
      {"tugi.ee", "0", false},
      {"tugi.ee", "65536", false},
      {"tugi.ee", "", false},
      {"tugi.ee", "-1", false},
      {"tugi.ee", "80a", false},
      {"tugi.ee", "99999999999", false},
  };
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("c.xml"));
  for (const Case& c : cases) {
    const QString host = QString::fromUtf8(c.host), port = QString::fromUtf8(c.port);
    if (c.ok) {
      EXPECT_NO_THROW(CheckRemoteSupportAddress(host, port)) << c.host << " " << c.port;
    } else {
      EXPECT_THROW(WriteRemoteSupportConfig(file, {}, port, host, kPieces), vix::Exception) << c.host << " " << c.port;
      // Accepted rows are only checked, never written, so a file found here could come only from a
      // refused row.
      EXPECT_FALSE(QFile::exists(file)) << c.host;
    }
  }
  EXPECT_THROW_MSG(CheckRemoteSupportAddress(QStringLiteral("tugi.ee"), QStringLiteral("70000")), vix::Exception,
                   "Kaughoolduse serveri port \"70000\" ei sobi (lubatud 1 kuni 65535)!");
}

TEST(RemoteSupport, RunWritesBesideTheClientAndStartsItEachTime) {
  QTemporaryDir dir;
  const QString client = dir.filePath(QStringLiteral("netoph3.exe"));
  QStringList started;
  const TProgramLauncher launch = [&](const QString& program, const QString& folder) {
    started << program + QLatin1Char('|') + folder;
    return true;
  };
  // Missing client: the message, nothing written, nothing started.
  EXPECT_THROW_MSG(RunRemoteSupport(client, QStringLiteral("X"), QStringLiteral("h.ee"), QStringLiteral("1"), launch),
                   vix::Exception,
                   vix::test::StartsWith(QStringLiteral("Ei leia kaughoolduse programmifaili (%1)!\n\n").arg(client)));
  EXPECT_TRUE(started.isEmpty());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("netoph3.xml"))));

  // The temporary QFile creates an empty file and closes it at the end of the statement; existing
  // is enough, as the launcher is a lambda.
  QFile(client).open(QIODevice::WriteOnly);
  RunRemoteSupport(client, QStringLiteral("X"), QStringLiteral("h.ee"), QStringLiteral("1"), launch);
  const QByteArray first = ReadAll(dir.filePath(QStringLiteral("netoph3.xml")));
  EXPECT_TRUE(first.startsWith(DefaultRemoteSupportPieces().Piece1 + "Vajame abi Plenno programmiga"));
  // The site's own pieces beside the client replace the defaults; a second run rewrites.
  for (int i = 1; i <= 3; ++i) {
    // Declared inside the loop so that its destructor flushes and closes each piece before the
    // next run reads it.
    QFile piece(dir.filePath(QStringLiteral("NetOp_cfg_%1").arg(i)));
    piece.open(QIODevice::WriteOnly);
    piece.write(i == 1 ? kPieces.Piece1 : i == 2 ? kPieces.Piece2 : kPieces.Piece3);
  }
  RunRemoteSupport(client, QStringLiteral("X"), QStringLiteral("h.ee"), QStringLiteral("1"), launch);
  EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("netoph3.xml"))), Expected("X", "1", "h.ee"));
  // Stops the test on a wrong count, since started[0] is read next.
  ASSERT_EQ(started.size(), 2);
  EXPECT_EQ(started[0], QFileInfo(client).absoluteFilePath() + QLatin1Char('|') + QFileInfo(client).absolutePath());

  // A bad port stops before the client starts; a client that cannot start is reported.
  EXPECT_THROW(RunRemoteSupport(client, {}, QStringLiteral("h.ee"), QStringLiteral("0"), launch), vix::Exception);
  // Still the two earlier starts: the refused port did not reach the launcher.
  EXPECT_EQ(started.size(), 2);
  EXPECT_THROW_MSG(RunRemoteSupport(client, {}, QStringLiteral("h.ee"), QStringLiteral("1"),
                                    [](const QString&, const QString&) { return false; }),
                   vix::Exception, vix::test::StartsWith(QStringLiteral("Kaughoolduse programmi")));
}
