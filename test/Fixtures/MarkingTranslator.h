#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>

// A catalogue that gives every text of one context as "uk:" and its source, installed for its
// lifetime: a test sees that a text reaches the person through the catalogue.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(const char *context) : _context(QLatin1String(context))
    {
        QCoreApplication::installTranslator(this);
    }
    ~MarkingTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return QLatin1String(context) == _context ? QStringLiteral("uk:") + QString::fromUtf8(source) : QString();
    }

private:
    const QLatin1String _context;
};
