#include "MAVLinkConsoleController.h"

#include "LinkInterface.h"
#include "MultiVehicleManager.h"
#include "Vehicle.h"
#include "VehicleLinkManager.h"
#include "ZVRLoggingCategory.h"
#include "ZVRPalette.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>

#include <algorithm>

ZVR_LOGGING_CATEGORY(MAVLinkConsoleControllerLog, "AnalyzeView.MAVLinkConsoleController")

namespace {

constexpr uint8_t kShellDevice = SERIAL_CONTROL_DEV_SHELL;
constexpr uint8_t kDataFlags = SERIAL_CONTROL_FLAG_RESPOND | SERIAL_CONTROL_FLAG_EXCLUSIVE | SERIAL_CONTROL_FLAG_MULTI;
constexpr char kEscape = 27;

QString colourOf(const QColor &colour)
{
    return colour.name(QColor::HexRgb).toLower();
}

} // namespace

MAVLinkConsoleController::MAVLinkConsoleController(QObject *parent)
    : QStringListModel(parent)
    , _palette(new ZVRPalette(this))
{
    MultiVehicleManager *manager = MultiVehicleManager::instance();
    connect(manager, &MultiVehicleManager::activeVehicleChanged, this, &MAVLinkConsoleController::_setActiveVehicle);
    _setActiveVehicle(manager->activeVehicle());
    qCDebug(MAVLinkConsoleControllerLog) << Q_FUNC_INFO << this;
}

MAVLinkConsoleController::~MAVLinkConsoleController()
{
    if (_vehicle) {
        _sendSerialData(QByteArray(), true);
    }
    qCDebug(MAVLinkConsoleControllerLog) << Q_FUNC_INFO << this;
}

void MAVLinkConsoleController::registerQmlType()
{
    qmlRegisterType<MAVLinkConsoleController>("ZVR", 1, 0, "MAVLinkConsoleController");
}

void MAVLinkConsoleController::_setActiveVehicle(Vehicle *vehicle)
{
    for (const QMetaObject::Connection &connection : std::as_const(_vehicleConnections)) {
        disconnect(connection);
    }
    _vehicleConnections.clear();
    _vehicle = vehicle;
    if (!_vehicle) {
        return;
    }
    _incomingBuffer.clear();
    setStringList({});
    _cursorColumn = 0;
    _cursorRow = 0;
    _cursorHomeRow = -1;
    _vehicleConnections.append(
        connect(_vehicle, &Vehicle::mavlinkSerialControl, this, &MAVLinkConsoleController::_receiveData));
}

// ---- Sending

void MAVLinkConsoleController::sendCommand(const QString &command)
{
    for (const QString &piece : command.split(QLatin1Char('\n'))) {
        if (piece.isEmpty()) {
            continue;
        }
        if (!_history.isEmpty() && _history.constLast() == piece) {
            _historyIndex = int(_history.count());
            continue;
        }
        if (_history.count() >= kMaxHistory) {
            _history.removeFirst();
        }
        _history.append(piece);
        _historyIndex = int(_history.count());
    }
    QByteArray bytes = (command + QLatin1Char('\n')).toLocal8Bit();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) {
        bytes.truncate(zero);
    }
    _sendSerialData(bytes, false);
    _cursorHomeRow = -1;
}

void MAVLinkConsoleController::_sendSerialData(const QByteArray &data, bool close)
{
    if (!_vehicle) {
        qCWarning(MAVLinkConsoleControllerLog) << "_sendSerialData called with no active vehicle";
        return;
    }
    if (!_vehicle->primaryLinkFacts().present) {
        return;
    }
    if (data.isEmpty() && !close) {
        return;
    }
    qsizetype offset = 0;
    do {
        const qsizetype count = std::min<qsizetype>(kChunkBytes, data.size() - offset);
        uint8_t payload[kChunkBytes] = {};
        std::copy_n(data.constData() + offset, count, payload);
        (void) _vehicle->sendMessage([&](uint8_t systemId, uint8_t, uint8_t channel, mavlink_message_t *out) {
            mavlink_msg_serial_control_pack_chan(systemId, MAV_COMP_ID_MISSIONPLANNER, channel, out, kShellDevice,
                                                 close ? 0 : kDataFlags, 0, 0, uint8_t(count), payload,
                                                 uint8_t(_vehicle->id()), uint8_t(_vehicle->defaultComponentId()));
        });
        offset += count;
    } while (offset < data.size());
}

// ---- History and paste

QString MAVLinkConsoleController::historyUp(const QString &current)
{
    if (_historyIndex < 1) {
        return current;
    }
    --_historyIndex;
    return _historyIndex < _history.count() ? _history.at(_historyIndex) : QString();
}

QString MAVLinkConsoleController::historyDown(const QString &current)
{
    if (_historyIndex >= _history.count()) {
        return current;
    }
    ++_historyIndex;
    return _historyIndex == _history.count() ? QString() : _history.at(_historyIndex);
}

QString MAVLinkConsoleController::handleClipboard(const QString &command_pre)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QString text = command_pre + (clipboard ? clipboard->text() : QString());
    const qsizetype lastNewline = text.lastIndexOf(QLatin1Char('\n'));
    if (lastNewline < 0) {
        return text;
    }
    sendCommand(text.left(lastNewline));
    return text.mid(lastNewline + 1);
}

// ---- Receiving

void MAVLinkConsoleController::_receiveData(uint8_t device, uint8_t flags, uint16_t timeout, uint32_t baudrate,
                                            const QByteArray &data)
{
    Q_UNUSED(flags);
    Q_UNUSED(timeout);
    Q_UNUSED(baudrate);
    if (device == kShellDevice) {
        appendShellOutput(data);
    }
}

void MAVLinkConsoleController::appendShellOutput(const QByteArray &data)
{
    _incomingBuffer.append(data);
    while (!_incomingBuffer.isEmpty()) {
        const qsizetype newline = _incomingBuffer.indexOf('\n');
        const bool complete = newline >= 0;
        QByteArray line = complete ? _incomingBuffer.left(newline) : _incomingBuffer;
        // An overlong partial line is shown rather than held without bound.
        const bool forced = !complete && _incomingBuffer.size() > kMaxIncomingBytes;
        if (!_processEscapes(line, !complete && !forced)) {
            return;
        }
        _ensureCursorRow();
        const int surplus = rowCount() - kMaxRows;
        if (surplus > 0) {
            removeRows(0, surplus);
            _cursorRow -= surplus;
            _cursorHomeRow = _cursorHomeRow - surplus < 0 ? -1 : _cursorHomeRow - surplus;
        }
        _writeLine(line);
        if (complete) {
            ++_cursorRow;
            _cursorColumn = 0;
            _ensureCursorRow();
            _incomingBuffer.remove(0, newline + 1);
        } else {
            _incomingBuffer.clear();
        }
    }
}

bool MAVLinkConsoleController::_processEscapes(QByteArray &line, bool atDataEnd)
{
    qsizetype i = 0;
    while ((i = line.indexOf(kEscape, i)) >= 0) {
        const qsizetype following = line.size() - i - 1;
        if (following == 0) {
            if (atDataEnd) {
                return false; // the rest of the sequence is still to come
            }
            line.remove(i, 1);
            continue;
        }
        if (line.at(i + 1) != '[') {
            line.remove(i, 1); // a lone escape byte starts nothing
            continue;
        }
        if (following < 2 || (line.at(i + 2) == '2' && following < 3)) {
            if (atDataEnd) {
                return false;
            }
            line.remove(i, following + 1); // cut before a newline: never completed
            continue;
        }
        const char code = line.at(i + 2);
        if (code == 'H') {
            if (_cursorHomeRow == -1) {
                _cursorHomeRow = _cursorRow;
            } else {
                _cursorRow = _cursorHomeRow;
                _cursorColumn = 0;
            }
            line.remove(i, 3);
        } else if (code == 'K') {
            if (_cursorRow < rowCount()) {
                const QModelIndex rowIndex = index(_cursorRow);
                const QString row = data(rowIndex, Qt::EditRole).toString();
                if (row.size() > _cursorColumn + i) {
                    setData(rowIndex, row.left(_cursorColumn + i), Qt::EditRole);
                }
            }
            line.remove(i, 3);
        } else if (code == '2') {
            if (line.at(i + 3) == 'J' && _cursorHomeRow != -1 && _cursorHomeRow < rowCount()) {
                const bool blocked = blockSignals(true);
                for (int row = _cursorHomeRow; row < rowCount(); ++row) {
                    setData(index(row), QString(), Qt::EditRole);
                }
                blockSignals(blocked);
                if (_cursorRow < rowCount()) {
                    emit dataChanged(index(_cursorRow), index(rowCount() - 1), {Qt::DisplayRole, Qt::EditRole});
                }
            }
            line.remove(i, 4);
        } else {
            ++i; // left as text
        }
    }
    return true;
}

void MAVLinkConsoleController::_ensureCursorRow()
{
    if (_cursorRow >= rowCount()) {
        const int first = rowCount();
        insertRows(first, _cursorRow - first + 1);
    }
}

void MAVLinkConsoleController::_writeLine(const QByteArray &line)
{
    const QModelIndex rowIndex = index(_cursorRow);
    QString row = data(rowIndex, Qt::EditRole).toString();
    // A column past the row's end (after a clear) pads the row with spaces.
    if (row.size() < _cursorColumn) {
        row.append(QString(_cursorColumn - row.size(), QLatin1Char(' ')));
    }
    row.replace(_cursorColumn, int(line.size()), QString::fromUtf8(line));
    setData(rowIndex, row, Qt::EditRole);
    _cursorColumn += int(line.size());
}

// ---- Rendering

QString MAVLinkConsoleController::renderRow(const QString &row) const
{
    QString html = row.toHtmlEscaped();
    html.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    html.replace(QLatin1Char('\t'), QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"));
    if (html.startsWith(QLatin1String("WARN"))) {
        html.replace(0, 4, QStringLiteral("<font color=\"%1\">WARN</font>").arg(colourOf(_palette->colorOrange())));
    } else if (html.startsWith(QLatin1String("ERROR"))) {
        html.replace(0, 5, QStringLiteral("<font color=\"%1\">ERROR</font>").arg(colourOf(_palette->colorRed())));
    }
    return html;
}

QString MAVLinkConsoleController::_getText() const
{
    QStringList rendered;
    const QStringList rows = stringList();
    rendered.reserve(rows.size());
    for (const QString &row : rows) {
        rendered.append(renderRow(row));
    }
    return rendered.join(QStringLiteral("<br>"));
}

#include "moc_MAVLinkConsoleController.cpp"
