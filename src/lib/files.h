#pragma once
#include <QString>
#include <cstdint>

// Temporary files and environment variables in path texts.
namespace vix::lib {

// The system's temporary folder (TMPDIR or /tmp), ending with "/".
QString GetTempFolder();

// Creates a new empty file named prefix + N + "." + extension, where prefix is `folder` (which
// must end with a separator) or GetTempFolder() when `folder` is empty, and N is a number of at
// least 8 upper-case hexadecimal digits: the current local date and time in seconds since
// 1970-01-01, then one less for each name already taken, up to 101 tries. The file is created
// exclusively with mode 0600 and without following links, so nobody else can have planted it;
// the caller owns it and removes it. Answers the name.
// Throws vix::Exception "Failed to create unique filename! ("<prefix>", "<extension>")" after 101
// taken names, and "Cannot create temporary file "<name>": <reason>" when the system refuses
// for another reason (missing folder, no permission).
QString MakeUniqueTempFileName(const QString& extension, const QString& folder = QString());
// The same, starting from `startSeconds` in place of the clock.
QString MakeUniqueTempFileName(const QString& extension, const QString& folder, std::int64_t startSeconds);

// Replaces each %NAME% by the environment variable NAME; a name that is not set stays as it is,
// percent signs included. "%HOME%/x" -> "/home/me/x".
QString ExpandEnvPath(const QString& text);

}  // namespace vix::lib
