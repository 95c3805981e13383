// The tool bar's parameters.
#include "panels/tool_bar.h"

#include "resources/tool_icons.h"

BarParameters ToolBarParameters(USHORT buttonWidth, USHORT buttonHeight, BarGrid grid) {
    // The bar loads its icons from these resources when it is created.
    resources::RegisterToolIcons();
    BarParameters parameters;
    parameters.buttonWidth = buttonWidth;
    parameters.buttonHeight = buttonHeight;
    parameters.buttonStyle = kToolButtonStyle;
    parameters.rows = grid.rows;
    parameters.columns = grid.columns;
    parameters.buttonCount = kToolButtonCount;
    return parameters;
}
