#pragma once

#include <QtCore/QList>

#include <algorithm>

// The middle of a benchmark's timings: one slow round on a busy machine does not move it.
inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
