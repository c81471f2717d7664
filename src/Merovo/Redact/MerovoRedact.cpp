#include "MerovoRedact.h"

#include <QtCore/QRegularExpression>

QString MerovoRedact::sanitize(const QString &text)
{
    // Compiled once (thread-safe static initialisation) and only read afterwards.
    static const QRegularExpression viewToken(QStringLiteral("([?&]vt=)[^&#\\s\"']*"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression appToken(
        QStringLiteral("((?:[\"']?app-token[\"']?)\\s*[:=]\\s*)(?:\"[^\"]*\"|'[^']*'|[^\\s,;}\\]]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bearer(QStringLiteral("(\\bBearer\\s+)(?:\"[^\"]*\"|'[^']*'|[^\\s,;}\\]]+)"),
                                           QRegularExpression::CaseInsensitiveOption);

    QString result = text;
    result.replace(viewToken, QStringLiteral("\\1[REDACTED]"));
    result.replace(appToken, QStringLiteral("\\1[REDACTED]"));
    result.replace(bearer, QStringLiteral("\\1[REDACTED]"));
    return result;
}
