#pragma once

#include <QtCore/QString>

// Masks the cloud service's secrets in text before it is logged or stored.
namespace MerovoRedact {

// The text with the value of a "vt" query parameter, the value of an "app-token" key
// (quoted or bare, after ':' or '=') and the word after "Bearer" replaced by "[REDACTED]",
// case-insensitively. Pure; safe from any thread. User info of URLs is left alone:
// CredentialStore::mask covers that.
QString sanitize(const QString &text);

} // namespace MerovoRedact
