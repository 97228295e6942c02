#pragma once
#include <QString>

// The application's string resources by id; an empty text for an id without one.
QString LoadStringResource(int id);
