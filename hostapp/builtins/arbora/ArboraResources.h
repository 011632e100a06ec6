#pragma once

struct ModuleResources;

// The Arbora object's strings, dialogs and control IDs, in the host
// module's one table of resources (numbers from 2000 on are the Arbora
// object's).
namespace host::arbora {
enum ArboraStringId : int {
    IDS_ARBORA_MAIN = 2000,
    IDS_ARBORA_CAMERA,
};

enum ArboraDialogId : int {
    IDD_ARBORA_MAIN = 2000,
    IDD_ARBORA_CAMERA = 2001,
};

enum ArboraControl : int {
    IDC_ARBORA_WIDTH_EDIT = 2001,
    IDC_ARBORA_WIDTH_SPIN,
    IDC_ARBORA_HEIGHT_EDIT,
    IDC_ARBORA_HEIGHT_SPIN,
    IDC_ARBORA_ONEPLANE,
    IDC_ARBORA_TWOPLANES,
    IDC_ARBORA_BILLBOARD,
    IDC_ARBORA_COUNT_EDIT,
    IDC_ARBORA_COUNT_SPIN,
    IDC_ARBORA_AREAW_EDIT,
    IDC_ARBORA_AREAW_SPIN,
    IDC_ARBORA_AREAL_EDIT,
    IDC_ARBORA_AREAL_SPIN,
    IDC_ARBORA_SEED_EDIT,
    IDC_ARBORA_SEED_SPIN,
    IDC_ARBORA_SCATTER_EDIT,
    IDC_ARBORA_SCATTER_SPIN,
    IDC_ARBORA_AUTOSIZE,
    IDC_ARBORA_AUTOSCALE_EDIT,
    IDC_ARBORA_AUTOSCALE_SPIN,
    IDC_ARBORA_AUTOMAT,
    IDC_ARBORA_CAMERA = 2101,
    IDC_ARBORA_CAMLIMIT,
    IDC_ARBORA_CAMLOOK,
    IDC_ARBORA_CAMWIDTH_EDIT,
    IDC_ARBORA_CAMWIDTH_SPIN,
    IDC_ARBORA_CAMBHO_EDIT,
    IDC_ARBORA_CAMBHO_SPIN,
    IDC_ARBORA_CAMFAR_EDIT,
    IDC_ARBORA_CAMFAR_SPIN,
};

const ModuleResources& ArboraResources();
}  // namespace host::arbora
