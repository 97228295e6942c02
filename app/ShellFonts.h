#pragma once
#include <QFont>

// A sans-serif font of the Arial face with a character height in pixels and a weight
// on the 100 to 900 scale (400 normal, 700 bold).
QFont MakeArialFont(int pixelHeight, int weight);
