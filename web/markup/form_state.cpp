/*
 * Builds the form's state in two stages: the layout's rows fill it, then a game started on a view
 * of it writes over what it shows.
 */
#include "form_state.h"

#include "control_table.h"

namespace porukano::web {

FormState designState()
{
    FormState state;
    for (const ControlRow& row : kControls) {
        if (row.name == "Picture1") state.cells[row.index] = row.back;
        if (row.name == "Picture3") state.overlays[row.index] = row.back;
        if (row.name == "Picture2") state.paletteBoxes[row.index] = row.back;
        if (row.name == "Text1") state.problemText = row.text;
        if (row.name == "Text2") state.faultsText = row.text;
        if (row.name == "Text3") state.clockText = row.text;
        if (row.name == "Label3") state.message = row.text;
    }
    return state;
}

FormState startState()
{
    FormState state = designState();
    // The view refers to state itself, so what start() shows lands in the value returned.
    FormStateView view(state);
    PuzzleGame game(view);
    game.start();
    return state;
}

}  // namespace porukano::web
