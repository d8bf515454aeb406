#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Remote support: a support person connects to the user's computer through a client program
// of another firm, which reads a configuration file of its own format from beside itself.
// This system writes that file (its layout in three stored pieces, the support server's host
// and port from the system settings, a help-request text and the installation's identifier)
// and starts the client. The client, and the gateway account values its own configuration
// holds in enciphered form, are not part of this system: the default pieces carry no account
// values, and a site that has them supplies its pieces as files beside the client.
namespace qor {

// The three consecutive pieces of the client's configuration document: piece 1 ends inside
// the text attribute of the main dialog's message edit; piece 2 closes it and ends inside the
// main dialog's behaviour element; piece 3 continues the connect element's start tag after
// its last attribute and completes the document.
struct TRemoteSupportPieces {
  QByteArray Piece1, Piece2, Piece3;
};

// The pieces compiled in: a complete, minimal document without any account values.
TRemoteSupportPieces DefaultRemoteSupportPieces();
// The pieces "NetOp_cfg_1", "NetOp_cfg_2" and "NetOp_cfg_3" of `folder` when all three are
// there, else the defaults.
TRemoteSupportPieces RemoteSupportPieces(const QString& folder);

// The help-request text written into the message edit.
inline constexpr char kRemoteSupportRequest[] = "Vajame abi Plenno programmiga";
// The client's file name in the program's folder.
inline constexpr char kRemoteSupportClient[] = "netoph3.exe";

// `text` fit for an XML attribute value in double quotes: & < > " ' and the line breaks and
// tab as character references.
QString XmlAttributeText(const QString& text);

// Throws vix::Exception unless `host` is a host name or an IP address (IPv6 possibly in
// brackets) and `port` a number 1..65535 (blanks around it allowed); answers the port.
int CheckRemoteSupportAddress(const QString& host, const QString& port);
void CheckRemoteSupportHost(const QString& host);
int CheckRemoteSupportPort(const QString& port);

// Creates or replaces `fileName` with: piece 1, the help-request text, piece 2, the
// helpee_id element with `installationID`, an empty message element, the end tags of
// behaviour_main and main_dialog, the general element's start with its layout_general, the
// start of behaviour_general and the open connect start tag with the port, "0" for
// connect_at_startup and the host, then piece 3. Values are XML-escaped; host and port are
// checked first (CheckRemoteSupportAddress). The file is written whole or left as it was:
// a failure throws vix::Exception naming the file.
void WriteRemoteSupportConfig(const QString& fileName, const QString& installationID, const QString& port,
                              const QString& host, const TRemoteSupportPieces& pieces = DefaultRemoteSupportPieces());

// Starts `program` with `folder` as working folder, without waiting; false when it could
// not be started.
using TProgramLauncher = std::function<bool(const QString& program, const QString& folder)>;

// The remote-support command: `clientPath` must exist (else vix::Exception "Ei leia
// kaughoolduse programmifaili (<path>)!" and a blank line and a request to contact support;
// nothing written); writes the configuration beside it (same name, ".xml") with the pieces of
// its folder, then starts it through `launch`. A start that fails throws vix::Exception.
void RunRemoteSupport(const QString& clientPath, const QString& installationID, const QString& host,
                      const QString& port, const TProgramLauncher& launch);

}  // namespace qor
