// zelvaro-update-apply: started by Zelvaro at exit to install a downloaded update.
#include "UpdateApplier.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    QFile log;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--log")); at >= 0 && at + 1 < arguments.size()) {
        log.setFileName(arguments.at(at + 1));
        (void)log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }
    QTextStream err(stderr);
    const auto report = [&](const QString &line) {
        err << line << Qt::endl;
        if (log.isOpen()) {
            QTextStream(&log) << QDateTime::currentDateTimeUtc().toString(Qt::ISODate) << ' ' << line << Qt::endl;
        }
    };

    UpdateApplier::Options options;
    QString error;
    if (!UpdateApplier::parseArguments(arguments, options, &error)) {
        report(error);
        return 2;
    }
    if (!UpdateApplier::apply(options, &error)) {
        report(QStringLiteral("Update not applied: %1").arg(error));
        return 1;
    }
    report(QStringLiteral("Update applied to %1").arg(options.prefix));
    return 0;
}
