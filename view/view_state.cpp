// Initial camera, selection and window values; they hold before main starts.
#include "view/view_state.h"

std::array<float, 2> g_view_translate_xy{5.0f, -21.5f};
float g_view_translate_z = 22.0f;
std::array<float, 16> g_view_rotation{
    0.82f, 0.22f,  -0.52f, 0.0f,  //
    0.03f, 0.90f,  0.44f,  0.0f,  //
    0.56f, -0.38f, 0.73f,  0.0f,  //
    0.0f,  0.0f,   0.0f,   1.0f,
};
int32_t g_selected_ap = 0;

int g_main_window = 0;
std::unique_ptr<ObjModel> g_card_model;
std::unique_ptr<ObjModel> g_ap_model;
uint32_t g_card_model_list = 0;
uint32_t g_ap_model_list = 0;
