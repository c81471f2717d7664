#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QMetaType>
#include <QtCore/QString>

// The parsed envelope of a cloud REST reply.
struct MerovoApiResult
{
    enum class Error : quint8 {
        None = 0,
        EmptyBody = 1,
        MalformedJson = 2,
        InvalidEnvelope = 3,
        HttpError = 4,
        BusinessError = 5,
        SessionInvalid = 6,
    };

    int httpStatus = 0;
    QString status;
    QString type;
    QString message;
    QJsonValue data = QJsonValue(QJsonValue::Undefined);
    Error error = Error::None;

    bool success() const { return error == Error::None; }
    QString errorType() const;
    // The server's message, else a text for the kind of failure.
    QString userMessage() const;

    static MerovoApiResult parse(int httpStatus, const QByteArray &body);
};

Q_DECLARE_METATYPE(MerovoApiResult)

// A typed identifier: a tower id cannot be passed where a record id is wanted.
template<typename Tag>
class MerovoIdentifier
{
public:
    MerovoIdentifier() = default;
    explicit MerovoIdentifier(const QString &text)
        : _text(text)
    {
    }
    const QString &text() const { return _text; }
    bool isEmpty() const { return _text.isEmpty(); }
    bool operator==(const MerovoIdentifier &other) const { return _text == other._text; }

private:
    QString _text;
};

struct MerovoTowerIdTag
{
};
struct MerovoMongoIdTag
{
};
struct MerovoStreamSuffixTag
{
};
