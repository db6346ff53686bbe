// The program's common headers and the test framework's, parsed once per
// build for every test program.
#pragma once

#include "program.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
