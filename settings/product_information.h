// The product information box: the product bitmap, name and version.
#pragma once

struct AppState;

// Runs until Esc or close; the box has no buttons.
void ShowProductInformation(AppState& state);
