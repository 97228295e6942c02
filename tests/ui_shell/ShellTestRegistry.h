/*
 * Lets each shell test class join the shared registry by name.
 */
#pragma once
#include "support/QtTestClasses.h"

#define REGISTER_SHELL_TEST(Class, name) REGISTER_QT_TEST_CLASS(Class, name)
