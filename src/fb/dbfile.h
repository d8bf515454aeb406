#pragma once
#include <QString>

// Where an attached database lies: on this machine (a file the program could name) or on
// a server elsewhere, whose paths are its own.
namespace vix::fb {

class Attachment;

// The host a connection string names: "host:path", "host/port:path", "[address]:path",
// "inet://host[:port]/path" (also inet4, inet6, wnet) and "\\host\path"; empty for a file
// the embedded engine opens (a path, also one beginning with a drive letter "C:") and for
// "xnet://path".
QString connectionHost(const QString& database);

// Whether `host` is this machine: empty (the embedded engine), "localhost", a loopback
// address (127.x.x.x, ::1) or this machine's host name, without regard to case.
bool isLocalHost(const QString& host);

// The database file of `att` on this machine as the engine names it (aliases resolved:
// RDB$GET_CONTEXT('SYSTEM', 'DB_NAME'); an embedded one that cannot tell: the path as
// connected) when the attachment is embedded or through a server on this machine
// (isLocalHost); empty for a server elsewhere.
QString localDatabaseFile(Attachment& att);

}  // namespace vix::fb
