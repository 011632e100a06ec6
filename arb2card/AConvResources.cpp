/*
 * Holds the converter's texts and its two dialogs and hands them out by reference. The entries are
 * keyed by the IDs of AConvResources.h, which the parameter block and the dialog procedures use as
 * well, so a control responds only while both sides name the same ID.
 */
#include "AConvResources.h"
#include "shared/host/ResourceSections.h"

const ModuleResources& AConvResources() {
    // Built at the first call and kept from then on, so the address that ThisPluginLibrary stores
    // stays valid.
    static const ModuleResources resources{
        {
            {IDS_ACONV_UNDO, "Arbora To Cardels"},
            {IDS_ACONV_PARAMS, "Parameters"},
            {IDS_ACONV_ABOUT, "About"},
            {IDS_ACONV_ARBORA, "Arbora"},
            {IDS_ACONV_CAMLIMIT, "Camera Limit"},
            {IDS_ACONV_DELETE, "Delete Arbora"},
            {IDS_ACONV_PROGRESS, "Converting object"},
            {IDS_ACONV_NO_CARDELS,
             "A Cardels object could not be created: the Cardels plug-in is not loaded.\nNothing was converted."},
        },
        {
            {IDD_ACONV_PARAMS,
             "Parameters",
             {
                 Group("Arbora Pro Object"),
                 {IDC_ACONV_ARBORA, CTL_BUTTON, "Pick"},
                 {IDC_ACONV_CAMLIMIT, CTL_CHECKBOX, "Ignore camera limits"},
                 {IDC_ACONV_DELETE, CTL_CHECKBOX, "Delete Arbora object"},
                 Label("Warning, use only with Arbora Pro 2.0 or greater!"),
                 Picture("an Arbora forest turned into cardels"),
                 {IDC_ACONV_CONVERT, CTL_BUTTON, "Convert"},
             }},
            {IDD_ACONV_ABOUT, "About", {{IDC_ACONV_ABOUT_TITLE, CTL_STATIC, "Arbora To Cardels"}}},
        },
    };
    return resources;
}
