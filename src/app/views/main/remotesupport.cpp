/*
 * Writes the configuration file of a remote-support client and starts the client. RunRemoteSupport
 * leads: it looks for the program, picks the document pieces, has WriteRemoteSupportConfig check
 * the address and save the file, and then calls the launcher. Each failure throws before the next
 * step, so the client is not started after a failed write. The document is joined from text
 * without an XML writer, so the pieces and the part built here must fit together tag by tag.
 */
#include "views/main/remotesupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "lib/exception.h"
#include "lib/savefile.h"

namespace qor {

namespace {

// The leading blank separates the attribute from what stands before it. Both places are filled by
// one arg call, so a value that itself contains "%1" is not substituted again.
QString Quoted(const char* name, const QString& value) {
  return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), XmlAttributeText(value));
}

bool ReadWhole(const QString& path, QByteArray& out) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  out = file.readAll();
  return true;
}

}  // namespace

TRemoteSupportPieces DefaultRemoteSupportPieces() {
  return {QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                            "<helpee_config><main_dialog><layout_main><edit_msg text=\""),
          QByteArrayLiteral("\"/></layout_main><behaviour_main>"),
          QByteArrayLiteral("/></behaviour_general></general></helpee_config>")};
}

TRemoteSupportPieces RemoteSupportPieces(const QString& folder) {
  const QDir dir(folder);
  TRemoteSupportPieces pieces;
  // The files are used all together or not at all: a site's piece joined to a default one could
  // leave tags open or closed twice at the seam.
  if (ReadWhole(dir.filePath(QStringLiteral("NetOp_cfg_1")), pieces.Piece1) &&
      ReadWhole(dir.filePath(QStringLiteral("NetOp_cfg_2")), pieces.Piece2) &&
      ReadWhole(dir.filePath(QStringLiteral("NetOp_cfg_3")), pieces.Piece3))
    return pieces;
  return DefaultRemoteSupportPieces();
}

// Goes through the input once and appends to a separate string, so the ampersand of a reference
// just written is not escaped a second time.
QString XmlAttributeText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '&':
        out += QLatin1String("&amp;");
        break;
      case '<':
        out += QLatin1String("&lt;");
        break;
      case '>':
        out += QLatin1String("&gt;");
        break;
      case '"':
        out += QLatin1String("&quot;");
        break;
      case '\'':
        out += QLatin1String("&apos;");
        break;
      // An XML parser turns a literal tab or line break in an attribute value into a blank; as a
      // character reference it survives.
      case '\t':
        out += QLatin1String("&#9;");
        break;
      case '\n':
        out += QLatin1String("&#10;");
        break;
      case '\r':
        out += QLatin1String("&#13;");
        break;
      default:
        out += c;
    }
  }
  return out;
}

void CheckRemoteSupportHost(const QString& host) {
  // Each label has 1 to 63 characters (1 + 61 + 1) and cannot begin or end with a hyphen; the
  // lookahead limits the whole name to 253. A closing dot is allowed. Dotted IPv4 addresses match
  // here too, as names with numeric labels.
  static const QRegularExpression name(
      QStringLiteral("^(?=.{1,253}$)[A-Za-z0-9_](?:[A-Za-z0-9_-]{0,61}[A-Za-z0-9_])?(?:\\.[A-Za-z0-9_](?:[A-Za-z0-9_-]{"
                     "0,61}[A-Za-z0-9_])?)*\\.?$"));
  static const QRegularExpression ipv6(QStringLiteral("^\\[?[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*\\]?$"));
  // The pattern makes each bracket optional by itself, so this comparison is what rejects an
  // address with just one of them.
  const bool bracketsMatch = host.startsWith(QLatin1Char('[')) == host.endsWith(QLatin1Char(']'));
  if (!name.match(host).hasMatch() && !(bracketsMatch && ipv6.match(host).hasMatch()))
    throw vix::Exception(QStringLiteral("Kaughoolduse serveri aadress \"%1\" ei sobi!").arg(host));
}

int CheckRemoteSupportPort(const QString& port) {
  bool ok = false;
  const QString digits = port.trimmed();
  static const QRegularExpression number(QStringLiteral("^[0-9]{1,5}$"));
  // The pattern shuts out signs and inner blanks, and five digits cannot overflow an int. " 8080 "
  // gives 8080 and "00080" gives 80; "70000" passes the pattern but fails the range check.
  const int value = number.match(digits).hasMatch() ? digits.toInt(&ok) : 0;
  if (!ok || value < 1 || value > 65535)
    throw vix::Exception(QStringLiteral("Kaughoolduse serveri port \"%1\" ei sobi (lubatud 1 kuni 65535)!").arg(port));
  return value;
}

// The host is checked first, so when both are wrong the error names the host.
int CheckRemoteSupportAddress(const QString& host, const QString& port) {
  CheckRemoteSupportHost(host);
  return CheckRemoteSupportPort(port);
}

void WriteRemoteSupportConfig(const QString& fileName, const QString& installationID, const QString& port,
                              const QString& host, const TRemoteSupportPieces& pieces) {
  // Checked before anything is assembled, so a bad address leaves an existing file alone. The
  // parsed number is written, not the text: "00080" goes out as 80.
  const int portNumber = CheckRemoteSupportAddress(host, port);
  QByteArray bytes = pieces.Piece1;
  bytes += XmlAttributeText(QString::fromUtf8(kRemoteSupportRequest)).toUtf8();
  bytes += pieces.Piece2;
  // Starts where piece 2 stops, inside the behaviour element, and ends with the connect tag still
  // open, which piece 3 has to close.
  const QString middle =
      QStringLiteral("<helpee_id") + Quoted("fixed_id", installationID) +
      QStringLiteral("/><message/></behaviour_main></main_dialog><general><layout_general") +
      Quoted("use_skin", QStringLiteral("skin_vshaded_rect")) + Quoted("skin_color_1", QStringLiteral("FFFFFF")) +
      Quoted("skin_color_2", QStringLiteral("99CCFF")) + QStringLiteral("/><behaviour_general><connect") +
      Quoted("help_provider_port", QString::number(portNumber)) + Quoted("connect_at_startup", QStringLiteral("0")) +
      Quoted("help_provider_address", host);
  bytes += middle.toUtf8();
  bytes += pieces.Piece3;

  // SaveFileBytes answers with an error text, and an empty one means success.
  if (const QString error = vix::lib::SaveFileBytes(fileName, bytes); !error.isEmpty())
    throw vix::Exception(QStringLiteral("Kaughoolduse seadete faili \"%1\" ei saa kirjutada: %2").arg(fileName, error));
}

void RunRemoteSupport(const QString& clientPath, const QString& installationID, const QString& host,
                      const QString& port, const TProgramLauncher& launch) {
  const QFileInfo client(clientPath);
  if (!client.isFile())
    throw vix::Exception(QStringLiteral("Ei leia kaughoolduse programmifaili (%1)!\n\n"
                                        "Kaughoolduse programmi saamiseks võtke palun ühendust kasutajatoega.")
                             .arg(clientPath));
  const QString folder = client.absolutePath();
  // Only the last suffix is replaced: "netoph3.exe" gives "netoph3.xml", and "a.b.exe" would give
  // "a.b.xml".
  const QString config = QDir(folder).filePath(client.completeBaseName() + QStringLiteral(".xml"));
  WriteRemoteSupportConfig(config, installationID, port, host, RemoteSupportPieces(folder));
  // The file has to be complete by now, because the client reads it. The program's path is passed
  // as absolute, so it does not depend on the working folder.
  if (!launch(client.absoluteFilePath(), folder))
    throw vix::Exception(QStringLiteral("Kaughoolduse programmi (%1) ei õnnestunud käivitada!").arg(clientPath));
}

}  // namespace qor
