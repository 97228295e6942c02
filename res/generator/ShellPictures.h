// The pictures of the application window: ribbon images, the application button and
// icon, the object tree's item image and the log pane's icons.
#pragma once
#include <QImage>

#include <utility>
#include <vector>

// Each picture with the file name it is stored under in res/.
std::vector<std::pair<const char*, QImage>> DrawShellPictures();
