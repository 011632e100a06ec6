/*
 * Gives the parameter block, the dialog and the dialog procedure one set of numbers, so that each
 * means the same string or control.
 */
#pragma once

struct ModuleResources;

// The camera utility's strings, dialogs and control IDs: its section of the
// library's resources (ArbcamLibResources.h has the library's own).
enum ArbcamStringId : int {
    // Entries without a number count on from the one before: SEARCHING is 201 and UPDATED 202,
    // then CAMERA restarts at 210 and UPDCAMFAR ends at 218. An entry inserted in between shifts
    // those that follow it.
    IDS_ARBCAM_PARAMS = 200,
    IDS_ARBCAM_SEARCHING,
    IDS_ARBCAM_UPDATED,
    IDS_ARBCAM_CAMERA = 210,
    IDS_ARBCAM_CAMLIMIT,
    IDS_ARBCAM_CAMLOOK,
    IDS_ARBCAM_CAMWIDTH,
    IDS_ARBCAM_CAMFAR,
    IDS_ARBCAM_UPDCAMLIMIT,
    IDS_ARBCAM_UPDCAMLOOK,
    IDS_ARBCAM_UPDCAMWIDTH,
    IDS_ARBCAM_UPDCAMFAR,
};

enum ArbcamDialogId : int {
    IDD_ARBCAM_PARAMS = 101,
};

enum ArbcamControl : int {
    IDC_ARBCAM_UPDATE = 1001,
    IDC_ARBCAM_UPDCAMLIMIT = 1002,
    IDC_ARBCAM_UPDCAMWIDTH = 1003,
    IDC_ARBCAM_UPDCAMFAR = 1004,
    IDC_ARBCAM_UPDCAMLOOK = 1005,
    IDC_ARBCAM_CAMLOOK = 1006,
    IDC_ARBCAM_TITLE = 1008,
    IDC_ARBCAM_CAMLIMIT = 1011,
    IDC_ARBCAM_CAMFAR_EDIT = 1014,
    IDC_ARBCAM_CAMFAR_SPIN = 1015,
    IDC_ARBCAM_CAMWIDTH_EDIT = 1016,
    IDC_ARBCAM_CAMWIDTH_SPIN = 1018,
    IDC_ARBCAM_CAMERA = 1020,
};

const ModuleResources& ArbcamResources();
