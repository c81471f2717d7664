#include "AudioOutput.h"
#include "Fact.h"
#include "QtSpeechEngine.h"
#include "TestWait.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtTextToSpeech/QTextToSpeech>

#include <memory>

using namespace std::chrono_literals;

namespace {

// An engine whose state the test drives; it records what the announcer asks of it.
class FakeEngine : public SpeechEngine
{
public:
    QString name() const override { return QStringLiteral("fake"); }
    State state() const override { return _state; }
    QString errorReason() const override { return QStringLiteral("Initialization"); }
    QString errorString() const override { return QStringLiteral("fake failure"); }
    QList<QLocale> availableLocales() const override { return locales; }
    QLocale locale() const override { return currentLocale; }
    void setLocale(const QLocale &locale) override { currentLocale = locale; }
    QStringList availableVoices() const override { return voices; }
    void setVoice(const QString &name) override { voice = name; }
    void setVolume(double value) override { volumes.append(value); }
    void say(const QString &text) override
    {
        said.append(text);
        setState(State::Speaking);
    }
    void stop() override
    {
        ++stops;
        setState(State::Ready);
    }

    void setState(State state)
    {
        if (state != _state) {
            _state = state;
            emit stateChanged(state);
        }
    }
    // The engine has finished the text it was speaking.
    void finish() { setState(State::Ready); }

    QList<QLocale> locales{ QLocale(QLocale::English, QLocale::UnitedStates) };
    QLocale currentLocale{ QLocale::French, QLocale::France };
    QStringList voices{ QStringLiteral("first"), QStringLiteral("second") };
    QString voice;
    QList<double> volumes;
    QStringList said;
    int stops = 0;

private:
    State _state = State::Ready;
};

} // namespace

class AudioOutputTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void prepareSpeechText_data();
    void prepareSpeechText();
    void deferredInitialisation();
    void readyWarningOnlyOutsideTests();
    void soundServerPresent_data();
    void soundServerPresent();
    void localeChoice_data();
    void localeChoice();
    void textsQueueWithoutInterrupting();
    void twentyFirstTextStopsAndClears();
    void engineErrorClearsQueue();
    void volumeZeroAndMuteSilence();
    void nearlyEqualVolumeIsNotApplied();
    void testSentence();
    void fliteSmoke();

private:
    bool readyWarningPassed(std::chrono::milliseconds readyWarning);
    // An announcer on a fake engine in the given state, initialised with the facts.
    void _make(SpeechEngine::State state = SpeechEngine::State::Ready, bool unitTestMode = true,
               AudioOutput::Timings timings = {});

    std::unique_ptr<Fact> _volume;
    std::unique_ptr<Fact> _muted;
    std::unique_ptr<AudioOutput> _audio;
    FakeEngine *_engine = nullptr;
};

void AudioOutputTest::init()
{
    _volume = std::make_unique<Fact>(0, QStringLiteral("audioVolume"), FactMetaData::valueTypeDouble);
    _volume->setRawValue(100.0);
    _muted = std::make_unique<Fact>(0, QStringLiteral("audioMuted"), FactMetaData::valueTypeBool);
    _muted->setRawValue(false);
}

void AudioOutputTest::cleanup()
{
    _audio.reset();
    _engine = nullptr;
}

void AudioOutputTest::_make(SpeechEngine::State state, bool unitTestMode, AudioOutput::Timings timings)
{
    auto engine = std::make_unique<FakeEngine>();
    _engine = engine.get();
    _engine->setState(state);
    _audio = std::make_unique<AudioOutput>(std::move(engine), unitTestMode, timings);
    _audio->init(_volume.get(), _muted.get());
}

void AudioOutputTest::prepareSpeechText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("first word keeps its colon") << "PREARM: EKF ERR" << "PREARM: E.K.F. error";
    QTest::newRow("whole words in any case") << "Mode RTL" << "Mode return To launch";
    QTest::newRow("lower case word") << "mode rtl" << "mode return To launch";
    QTest::newRow("punctuated word untouched") << "Mode RTL, (RTL)" << "Mode RTL, (RTL)";
    QTest::newRow("word table") << "WP 3 CMD REJ" << "waypoint 3 command rejected";
    QTest::newRow("negative decimal metres") << "Altitude -12.5m" << "Altitude negative 12 point 5 meters";
    QTest::newRow("minus with space") << "Offset - 3" << "Offset negative 3";
    QTest::newRow("version") << "1.5.3" << "1 point 5 point 3";
    QTest::newRow("metres before slash") << "Distance 5m/s" << "Distance 5 meters/s";
    QTest::newRow("metres with space") << "Range 20 m" << "Range 20  meters";
    QTest::newRow("millimetres untouched") << "Error 5mm" << "Error 5mm";
    QTest::newRow("seconds and milliseconds") << "Delay 1500ms" << "Delay 1 second and 500 milliseconds";
    QTest::newRow("one millisecond") << "Delay 1001ms" << "Delay 1 second and 1 millisecond";
    QTest::newRow("whole seconds") << "Delay 2000ms" << "Delay 2 seconds";
    QTest::newRow("below a second") << "Delay 999ms" << "Delay 999ms";
    QTest::newRow("minute and second") << "Timeout 61000ms" << "Timeout 1 minute and 1 second";
    QTest::newRow("minutes, milliseconds unspoken") << "Timeout 120500ms" << "Timeout 2 minutes";
    QTest::newRow("every occurrence") << "Wait 3000ms then 3000ms" << "Wait 3 seconds then 3 seconds";
    QTest::newRow("too large to read") << "Wait 99999999999ms" << "Wait 99999999999ms";
    QTest::newRow("double spaces survive") << "Battery  low" << "Battery  low";
    QTest::newRow("empty") << "" << "";
}

void AudioOutputTest::prepareSpeechText()
{
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QCOMPARE(AudioOutput::_prepareSpeechText(text), spoken);
}

void AudioOutputTest::deferredInitialisation()
{
    _make(SpeechEngine::State::Speaking);
    QVERIFY(!_audio->initialized());
    QVERIFY(_engine->volumes.isEmpty());
    // Before the engine is ready nothing is spoken, quietly in tests.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    _audio->say(QStringLiteral("early"));

    _engine->setState(SpeechEngine::State::Ready);
    QVERIFY(_audio->initialized());
    QCOMPARE(_engine->volumes, QList<double>{ 1.0 });
    QCOMPARE(_engine->voice, QStringLiteral("first"));

    _audio->say(QStringLiteral("late"));
    QCOMPARE(_engine->said, QStringList{ QStringLiteral("late") });

    // A second init changes nothing.
    auto otherVolume = std::make_unique<Fact>(0, QStringLiteral("audioVolume"), FactMetaData::valueTypeDouble);
    _audio->init(otherVolume.get(), _muted.get());
    _volume->setRawValue(40.0);
    QCOMPARE(_engine->volumes.constLast(), 0.4);
}

// A timer of the same length started after the one the warning waits on fires after it.
bool AudioOutputTest::readyWarningPassed(std::chrono::milliseconds readyWarning)
{
    bool passed = false;
    QTimer::singleShot(readyWarning, Qt::PreciseTimer, this, [&passed] { passed = true; });
    return TestWait::until([&passed] { return passed; });
}

void AudioOutputTest::readyWarningOnlyOutsideTests()
{
    _make(SpeechEngine::State::Error, false, { 20ms, 1000ms });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^No usable QTextToSpeech engine available. Engine: \"fake\" State:.*Error")));
    // An engine that never gets ready (no sound server) is told once, not for every text.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    for (int i = 0; i < 3; ++i) {
        _audio->say(QStringLiteral("dropped"));
    }
    QVERIFY(readyWarningPassed(20ms));

    QTest::failOnWarning(QRegularExpression(QStringLiteral("No usable")));
    _make(SpeechEngine::State::Error, true, { 20ms, 1000ms });
    QVERIFY(readyWarningPassed(20ms));
    QVERIFY(!_audio->initialized());
}

void AudioOutputTest::soundServerPresent_data()
{
    QTest::addColumn<QString>("pulseServer");
    QTest::addColumn<QString>("socketIn");
    QTest::addColumn<bool>("present");

    QTest::newRow("named server") << "tcp:mixer.local" << "" << true;
    QTest::newRow("socket in the runtime folder") << "" << "runtime" << true;
    QTest::newRow("socket in the user's run folder") << "" << "userRun" << true;
    QTest::newRow("blank name, no socket") << "  " << "" << false;
    QTest::newRow("nothing at all") << "" << "" << false;
}

void AudioOutputTest::soundServerPresent()
{
    QFETCH(QString, pulseServer);
    QFETCH(QString, socketIn);
    QFETCH(bool, present);
    if (!present && (QFileInfo::exists(QStringLiteral("/run/pulse/native"))
                     || QFileInfo::exists(QStringLiteral("/var/run/pulse/native")))) {
        QSKIP("this machine runs a system-wide sound server");
    }
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    const QString userRun = home.filePath(QStringLiteral("userRun"));
    QVERIFY(QDir().mkpath(runtime + QStringLiteral("/pulse")) && QDir().mkpath(userRun + QStringLiteral("/pulse")));
    if (!socketIn.isEmpty()) {
        // Any file stands for the socket: only its presence is looked at.
        QFile socket(home.filePath(socketIn + QStringLiteral("/pulse/native")));
        QVERIFY(socket.open(QIODevice::WriteOnly));
    }
    QCOMPARE(AudioOutput::soundServerPresent(pulseServer, runtime, userRun), present);
}

void AudioOutputTest::localeChoice_data()
{
    QTest::addColumn<QList<QLocale>>("available");
    QTest::addColumn<QLocale>("language");
    QTest::addColumn<QLocale>("chosen");

    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale deDE(QLocale::German, QLocale::Germany);
    const QLocale deAT(QLocale::German, QLocale::Austria);
    const QLocale frFR(QLocale::French, QLocale::France);
    const QLocale itIT(QLocale::Italian, QLocale::Italy);
    QTest::newRow("exact") << QList<QLocale>{ us, deAT, deDE } << deDE << deDE;
    QTest::newRow("same language") << QList<QLocale>{ us, deAT } << deDE << deAT;
    QTest::newRow("US English") << QList<QLocale>{ deAT, us } << itIT << us;
    // No match and no US English: the engine keeps its locale.
    QTest::newRow("unchanged") << QList<QLocale>{ deAT } << itIT << frFR;
}

void AudioOutputTest::localeChoice()
{
    QFETCH(QList<QLocale>, available);
    QFETCH(QLocale, language);
    QFETCH(QLocale, chosen);

    auto engine = std::make_unique<FakeEngine>();
    FakeEngine *fake = engine.get();
    fake->locales = available;
    _audio = std::make_unique<AudioOutput>(std::move(engine), true);
    _audio->setLanguage(language);
    _audio->init(_volume.get(), _muted.get());
    QCOMPARE(fake->currentLocale, chosen);

    // A later language change chooses again.
    fake->locales.append(QLocale(QLocale::Japanese, QLocale::Japan));
    _audio->setLanguage(QLocale(QLocale::Japanese, QLocale::Japan));
    QCOMPARE(fake->currentLocale, QLocale(QLocale::Japanese, QLocale::Japan));
}

void AudioOutputTest::textsQueueWithoutInterrupting()
{
    _make();
    QSignalSpy requested(_audio.get(), &AudioOutput::sayRequested);
    for (const char *text : { "one", "two", "three" }) {
        _audio->say(QString::fromLatin1(text));
    }
    QCOMPARE(requested.count(), 3);
    QCOMPARE(_engine->said, QStringList{ QStringLiteral("one") });
    QCOMPARE(_audio->pendingCount(), 2);

    _engine->finish();
    QCOMPARE(_engine->said, (QStringList{ QStringLiteral("one"), QStringLiteral("two") }));
    _engine->finish();
    _engine->finish();
    QCOMPARE(_engine->said, (QStringList{ QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") }));
    QCOMPARE(_audio->pendingCount(), 0);
    QCOMPARE(_engine->stops, 0);

    // The same text twice in a row is spoken twice.
    _audio->say(QStringLiteral("again"));
    _audio->say(QStringLiteral("again"));
    _engine->finish();
    QCOMPARE(_engine->said.mid(3), (QStringList{ QStringLiteral("again"), QStringLiteral("again") }));
}

void AudioOutputTest::twentyFirstTextStopsAndClears()
{
    _make();
    _audio->say(QStringLiteral("speaking"));
    for (int i = 0; i < AudioOutput::kMaxPending; ++i) {
        _audio->say(QStringLiteral("waiting %1").arg(i));
    }
    QCOMPARE(_audio->pendingCount(), AudioOutput::kMaxPending);
    QCOMPARE(_engine->stops, 0);

    QTest::ignoreMessage(QtWarningMsg, "Text queue exceeded maximum size. Stopped current speech.");
    _audio->say(QStringLiteral("newest"));
    QCOMPARE(_engine->stops, 1);
    QCOMPARE(_engine->said, (QStringList{ QStringLiteral("speaking"), QStringLiteral("newest") }));
    QCOMPARE(_audio->pendingCount(), 0);
}

void AudioOutputTest::engineErrorClearsQueue()
{
    _make();
    _audio->say(QStringLiteral("one"));
    _audio->say(QStringLiteral("two"));
    QTest::ignoreMessage(QtWarningMsg, R"(TTS error occurred. Reason: "Playback" , Message: "no device")");
    emit _engine->errorOccurred(QStringLiteral("Playback"), QStringLiteral("no device"));
    _engine->setState(SpeechEngine::State::Error);
    QCOMPARE(_audio->pendingCount(), 0);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to enqueue speech. State:.*Error.*Reason:")));
    _audio->say(QStringLiteral("three"));
    QCOMPARE(_engine->said, QStringList{ QStringLiteral("one") });

    // A recovered engine speaks again.
    _engine->finish();
    _audio->say(QStringLiteral("four"));
    QCOMPARE(_engine->said.constLast(), QStringLiteral("four"));
}

void AudioOutputTest::volumeZeroAndMuteSilence()
{
    _make();
    _audio->say(QStringLiteral("one"));
    _audio->say(QStringLiteral("two"));

    _volume->setRawValue(0.0);
    QCOMPARE(_engine->stops, 1);
    QCOMPARE(_audio->pendingCount(), 0);
    QCOMPARE(_engine->volumes.constLast(), 0.0);
    _audio->say(QStringLiteral("dropped"));
    QCOMPARE(_engine->said, QStringList{ QStringLiteral("one") });

    _volume->setRawValue(50.0);
    QCOMPARE(_engine->volumes.constLast(), 0.5);
    _audio->say(QStringLiteral("heard"));
    QCOMPARE(_engine->said.constLast(), QStringLiteral("heard"));
    _engine->finish();

    _muted->setRawValue(true);
    QCOMPARE(_engine->volumes.constLast(), 0.0);
    QCOMPARE(_engine->stops, 2);
    _audio->say(QStringLiteral("muted"));
    QCOMPARE(_engine->said.constLast(), QStringLiteral("heard"));

    _muted->setRawValue(false);
    QCOMPARE(_engine->volumes.constLast(), 0.5);
    _audio->say(QStringLiteral("back"));
    QCOMPARE(_engine->said.constLast(), QStringLiteral("back"));
}

void AudioOutputTest::nearlyEqualVolumeIsNotApplied()
{
    _make();
    _volume->setRawValue(50.0);
    const qsizetype applied = _engine->volumes.size();
    _volume->setRawValue(50.0000000000001);
    QCOMPARE(_engine->volumes.size(), applied);
    _volume->setRawValue(50.001);
    QCOMPARE(_engine->volumes.size(), applied + 1);
}

void AudioOutputTest::testSentence()
{
    auto engine = std::make_unique<FakeEngine>();
    _engine = engine.get();
    _audio = std::make_unique<AudioOutput>(std::move(engine), true);
    QTest::ignoreMessage(QtWarningMsg, "AudioOutput not initialized. Call init() before using testAudioOutput().");
    _audio->testAudioOutput();
    QVERIFY(_engine->said.isEmpty());

    _volume->setRawValue(75.0);
    _audio->init(_volume.get(), _muted.get());
    _audio->say(QStringLiteral("interrupted"));
    _audio->say(QStringLiteral("discarded"));
    _audio->testAudioOutput();
    QCOMPARE(_engine->stops, 1);
    QCOMPARE(_engine->said, (QStringList{ QStringLiteral("interrupted"),
                                          QStringLiteral("Audio test. Volume is 75 point 0 percent") }));

    // Muted, the test is not heard either.
    _engine->finish();
    _muted->setRawValue(true);
    _audio->testAudioOutput();
    QCOMPARE(_engine->said.size(), 2);
}

// Speaks through the real flite engine. A machine without audio gets a private sound
// server playing into a null sink.
void AudioOutputTest::fliteSmoke()
{
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("flite"))) {
        QSKIP("The flite speech plugin is not installed");
    }
    QTemporaryDir runtime;
    QProcess soundServer;
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER") && !pulseaudio.isEmpty()) {
        const QString socket = runtime.filePath(QStringLiteral("pulse.sock"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("HOME"), runtime.path());
        soundServer.setProcessEnvironment(environment);
        soundServer.start(pulseaudio, { QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                                        QStringLiteral("--disable-shm=yes"),
                                        QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket),
                                        QStringLiteral("--load=module-null-sink") });
        QVERIFY(soundServer.waitForStarted(5000));
        QTRY_VERIFY(QFile::exists(socket));
        qputenv("PULSE_SERVER", QStringLiteral("unix:%1").arg(socket).toLocal8Bit());
    }
    const auto stopServer = qScopeGuard([&soundServer] {
        qunsetenv("PULSE_SERVER");
        if (soundServer.state() != QProcess::NotRunning) {
            soundServer.terminate();
            soundServer.waitForFinished(5000);
        }
    });

    auto engine = std::make_unique<QtSpeechEngine>(QStringLiteral("flite"));
    QtSpeechEngine *flite = engine.get();
    QTRY_COMPARE(flite->state(), SpeechEngine::State::Ready);
    QVERIFY(!flite->availableLocales().isEmpty());

    _audio = std::make_unique<AudioOutput>(std::move(engine), true);
    _audio->init(_volume.get(), _muted.get());
    QVERIFY(_audio->initialized());
    QSignalSpy states(flite, &SpeechEngine::stateChanged);
    _audio->say(QStringLiteral("Mode RTL"));
    QTRY_VERIFY(!states.isEmpty());
    QTRY_VERIFY(flite->state() != SpeechEngine::State::Speaking);
    if (flite->state() == SpeechEngine::State::Error && flite->errorReason() == QLatin1String("Playback")) {
        QSKIP("The text was synthesized, but this machine has no audio output to play it on");
    }
    // Qt 6.4's flite engine may report a streaming error as the sink drains; it is ready again all the same.
    QCOMPARE(flite->state(), SpeechEngine::State::Ready);
    QCOMPARE(_audio->pendingCount(), 0);
}

QTEST_GUILESS_MAIN(AudioOutputTest)
#include "AudioOutputTest.moc"
