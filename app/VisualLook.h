#pragma once

// The application's one visual look, in the manner of the Visual Studio 2010 colour
// scheme: a flat style with a blue-grey window colour and a light-blue highlight.
void ApplyVs2010Look();
