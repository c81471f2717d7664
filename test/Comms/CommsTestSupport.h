#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSettings>
#include <QtCore/QThread>

#include "LinkConfiguration.h"
#include "LinkInterface.h"

// TestConfiguration and TestLink are shared fixtures.
#include "TestLink.h"
