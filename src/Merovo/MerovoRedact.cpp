#include "MerovoRedact.h"

#include <QtCore/QRegularExpression>

QString MerovoRedact::sanitize(const QString &text)
{
    static const QRegularExpression viewToken(QStringLiteral("([?&]vt=)[^&#\\s]*"),
                                              QRegularExpression::CaseInsensitiveOption);
    // "app-token": "x" and 'app-token'='x' keep their quotes; app-token=x is bare.
    static const QRegularExpression quotedAppToken(QStringLiteral("(app-token[\"']?\\s*[:=]\\s*([\"']))(.*?)\\2"),
                                                   QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bareAppToken(QStringLiteral("(app-token[\"']?\\s*[:=]\\s*)(?![\"'\\[])[^\\s,;&}]+"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bearer(QStringLiteral("(\\bBearer\\s+)[^\\s,;\"']+"),
                                           QRegularExpression::CaseInsensitiveOption);

    QString result = text;
    result.replace(viewToken, QStringLiteral("\\1[REDACTED]"));
    result.replace(quotedAppToken, QStringLiteral("\\1[REDACTED]\\2"));
    result.replace(bareAppToken, QStringLiteral("\\1[REDACTED]"));
    result.replace(bearer, QStringLiteral("\\1[REDACTED]"));
    return result;
}
