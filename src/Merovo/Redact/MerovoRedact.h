#pragma once

#include <QtCore/QString>

// Masks the cloud service's secrets in text before it is logged or stored.
namespace MerovoRedact {

// The text with the value of a "vt" query parameter, the value of an "app-token" key
// (quoted values with their quotes, after ':' or '=') and the credential after "Bearer"
// replaced by "[REDACTED]", case-insensitively. Pure; safe from any thread. User info of
// URLs is left alone: CredentialStore::mask covers that.
QString sanitize(const QString &text);

} // namespace MerovoRedact
