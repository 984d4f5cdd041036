// The catalogues the service owns (countries and time zones) and their stamps, which change
// whenever a catalogue's contents do, so that clients replace their copy.
#include "requests/OperationError.h"
#include "requests/OperationRegistry.h"
#include "requests/PacketBuilder.h"
#include "storage/Schema.h"

namespace {

// TIMEZONES itself is seeded with the accounts (GMT-12 to GMT+12); the zones east of +12 are
// added here. Country names are the English names that Qt gives territories, so a client can
// preselect the computer's own country by its English name.
const SchemaPart catalogSchema(50, "catalogues", R"(
CREATE TABLE IF NOT EXISTS COUNTRIES (COUNTRYID INTEGER PRIMARY KEY, COUNTRY TEXT NOT NULL);
INSERT INTO TIMEZONES (TIMEZONEID, TIMEZONE, GMT) VALUES (26, '(GMT+13:00)', 13), (27, '(GMT+14:00)', 14)
    ON CONFLICT DO NOTHING;
CREATE TABLE IF NOT EXISTS CATALOGSTAMPS (
    CATALOGTSID INTEGER PRIMARY KEY,
    CATALOGTS TEXT NOT NULL,
    TABLENAME TEXT NOT NULL UNIQUE
);
INSERT INTO CATALOGSTAMPS (CATALOGTSID, CATALOGTS, TABLENAME) VALUES
    (1, '20250101000000', 'COUNTRIES'), (2, '20250101000000', 'TIMEZONES') ON CONFLICT DO NOTHING;
INSERT INTO COUNTRIES (COUNTRYID, COUNTRY) VALUES
    (1, 'Afghanistan'), (2, 'Aland Islands'), (3, 'Albania'), (4, 'Algeria'), (5, 'American Samoa'),
    (6, 'Andorra'), (7, 'Angola'), (8, 'Anguilla'), (9, 'Antarctica'), (10, 'Antigua And Barbuda'),
    (11, 'Argentina'), (12, 'Armenia'), (13, 'Aruba'), (14, 'Ascension Island'), (15, 'Australia'),
    (16, 'Austria'), (17, 'Azerbaijan'), (18, 'Bahamas'), (19, 'Bahrain'), (20, 'Bangladesh'),
    (21, 'Barbados'), (22, 'Belarus'), (23, 'Belgium'), (24, 'Belize'), (25, 'Benin'), (26, 'Bermuda'),
    (27, 'Bhutan'), (28, 'Bolivia'), (29, 'Bosnia And Herzegovina'), (30, 'Botswana'),
    (31, 'Bouvet Island'), (32, 'Brazil'), (33, 'British Indian Ocean Territory'),
    (34, 'British Virgin Islands'), (35, 'Brunei'), (36, 'Bulgaria'), (37, 'Burkina Faso'), (38, 'Burundi'),
    (39, 'Cambodia'), (40, 'Cameroon'), (41, 'Canada'), (42, 'Canary Islands'), (43, 'Cape Verde'),
    (44, 'Caribbean Netherlands'), (45, 'Cayman Islands'), (46, 'Central African Republic'),
    (47, 'Ceuta And Melilla'), (48, 'Chad'), (49, 'Chile'), (50, 'China'), (51, 'Christmas Island'),
    (52, 'Clipperton Island'), (53, 'Cocos Islands'), (54, 'Colombia'), (55, 'Comoros'),
    (56, 'Congo Brazzaville'), (57, 'Congo Kinshasa'), (58, 'Cook Islands'), (59, 'Costa Rica'),
    (60, 'Croatia'), (61, 'Cuba'), (62, 'Curacao'), (63, 'Cyprus'), (64, 'Czechia'), (65, 'Denmark'),
    (66, 'Diego Garcia'), (67, 'Djibouti'), (68, 'Dominica'), (69, 'Dominican Republic'), (70, 'Ecuador'),
    (71, 'Egypt'), (72, 'El Salvador'), (73, 'Equatorial Guinea'), (74, 'Eritrea'), (75, 'Estonia'),
    (76, 'Eswatini'), (77, 'Ethiopia'), (78, 'Falkland Islands'), (79, 'Faroe Islands'), (80, 'Fiji'),
    (81, 'Finland'), (82, 'France'), (83, 'French Guiana'), (84, 'French Polynesia'),
    (85, 'French Southern Territories'), (86, 'Gabon'), (87, 'Gambia'), (88, 'Georgia'), (89, 'Germany'),
    (90, 'Ghana'), (91, 'Gibraltar'), (92, 'Greece'), (93, 'Greenland'), (94, 'Grenada'),
    (95, 'Guadeloupe'), (96, 'Guam'), (97, 'Guatemala'), (98, 'Guernsey'), (99, 'Guinea'),
    (100, 'Guinea Bissau'), (101, 'Guyana'), (102, 'Haiti'), (103, 'Heard And McDonald Islands'),
    (104, 'Honduras'), (105, 'Hong Kong'), (106, 'Hungary'), (107, 'Iceland'), (108, 'India'),
    (109, 'Indonesia'), (110, 'Iran'), (111, 'Iraq'), (112, 'Ireland'), (113, 'Isle Of Man'),
    (114, 'Israel'), (115, 'Italy'), (116, 'Ivory Coast'), (117, 'Jamaica'), (118, 'Japan'),
    (119, 'Jersey'), (120, 'Jordan'), (121, 'Kazakhstan'), (122, 'Kenya'), (123, 'Kiribati'),
    (124, 'Kosovo'), (125, 'Kuwait'), (126, 'Kyrgyzstan'), (127, 'Laos'), (128, 'Latvia'), (129, 'Lebanon'),
    (130, 'Lesotho'), (131, 'Liberia'), (132, 'Libya'), (133, 'Liechtenstein'), (134, 'Lithuania'),
    (135, 'Luxembourg'), (136, 'Macao'), (137, 'Macedonia'), (138, 'Madagascar'), (139, 'Malawi'),
    (140, 'Malaysia'), (141, 'Maldives'), (142, 'Mali'), (143, 'Malta'), (144, 'Marshall Islands'),
    (145, 'Martinique'), (146, 'Mauritania'), (147, 'Mauritius'), (148, 'Mayotte'), (149, 'Mexico'),
    (150, 'Micronesia'), (151, 'Moldova'), (152, 'Monaco'), (153, 'Mongolia'), (154, 'Montenegro'),
    (155, 'Montserrat'), (156, 'Morocco'), (157, 'Mozambique'), (158, 'Myanmar'), (159, 'Namibia'),
    (160, 'Nauru'), (161, 'Nepal'), (162, 'Netherlands'), (163, 'New Caledonia'), (164, 'New Zealand'),
    (165, 'Nicaragua'), (166, 'Niger'), (167, 'Nigeria'), (168, 'Niue'), (169, 'Norfolk Island'),
    (170, 'North Korea'), (171, 'Northern Mariana Islands'), (172, 'Norway'), (173, 'Oman'),
    (174, 'Pakistan'), (175, 'Palau'), (176, 'Palestinian Territories'), (177, 'Panama'),
    (178, 'Papua New Guinea'), (179, 'Paraguay'), (180, 'Peru'), (181, 'Philippines'), (182, 'Pitcairn'),
    (183, 'Poland'), (184, 'Portugal'), (185, 'Puerto Rico'), (186, 'Qatar'), (187, 'Reunion'),
    (188, 'Romania'), (189, 'Russia'), (190, 'Rwanda'), (191, 'Saint Barthelemy'), (192, 'Saint Helena'),
    (193, 'Saint Kitts And Nevis'), (194, 'Saint Lucia'), (195, 'Saint Martin'),
    (196, 'Saint Pierre And Miquelon'), (197, 'Saint Vincent And Grenadines'), (198, 'Samoa'),
    (199, 'San Marino'), (200, 'Sao Tome And Principe'), (201, 'Saudi Arabia'), (202, 'Senegal'),
    (203, 'Serbia'), (204, 'Seychelles'), (205, 'Sierra Leone'), (206, 'Singapore'), (207, 'Sint Maarten'),
    (208, 'Slovakia'), (209, 'Slovenia'), (210, 'Solomon Islands'), (211, 'Somalia'), (212, 'South Africa'),
    (213, 'South Georgia And South Sandwich Islands'), (214, 'South Korea'), (215, 'South Sudan'),
    (216, 'Spain'), (217, 'Sri Lanka'), (218, 'Sudan'), (219, 'Suriname'), (220, 'Svalbard And Jan Mayen'),
    (221, 'Sweden'), (222, 'Switzerland'), (223, 'Syria'), (224, 'Taiwan'), (225, 'Tajikistan'),
    (226, 'Tanzania'), (227, 'Thailand'), (228, 'Timor-Leste'), (229, 'Togo'), (230, 'Tokelau'),
    (231, 'Tonga'), (232, 'Trinidad And Tobago'), (233, 'Tristan Da Cunha'), (234, 'Tunisia'),
    (235, 'Turkey'), (236, 'Turkmenistan'), (237, 'Turks And Caicos Islands'), (238, 'Tuvalu'),
    (239, 'Uganda'), (240, 'Ukraine'), (241, 'United Arab Emirates'), (242, 'United Kingdom'),
    (243, 'United States (USA)'), (244, 'United States Outlying Islands'),
    (245, 'United States Virgin Islands'), (246, 'Uruguay'), (247, 'Uzbekistan'), (248, 'Vanuatu'),
    (249, 'Vatican City'), (250, 'Venezuela'), (251, 'Vietnam'), (252, 'Wallis And Futuna'),
    (253, 'Western Sahara'), (254, 'Yemen'), (255, 'Zambia'), (256, 'Zimbabwe') ON CONFLICT DO NOTHING;
)");

// Answers every row of CATALOGSTAMPS, one per catalogue table, giving its id, stamp text and table
// name. The schema seeds those rows with ON CONFLICT DO NOTHING, so a stamp already present keeps
// its value when the schema runs again; the seed never resets it.
QByteArray catalogTimestamps(OperationContext& ctx)
{
    // Ordering by CATALOGTSID gives a fixed row order, which with the seeded rows is COUNTRIES (1)
    // and then TIMEZONES (2).
    auto rows = ctx.db.query(
        QStringLiteral("SELECT CATALOGTSID, CATALOGTS, TABLENAME FROM CATALOGSTAMPS ORDER BY CATALOGTSID"));
    // The field list names the same three columns, in the same order, as the SELECT above; a
    // column added to one must be added to the other.
    return PacketBuilder({{QStringLiteral("CATALOGTSID"), FieldType::Integer},
                          {QStringLiteral("CATALOGTS"), FieldType::Text},
                          {QStringLiteral("TABLENAME"), FieldType::Text}})
        .addRows(*rows)
        .write();
}

// The columns in the order of the client's own catalogue tables, which it fills by position.
QByteArray getCatalogTable(OperationContext& ctx)
{
    // The name is required, then trimmed and upper-cased before it is compared, so " countries "
    // and "Countries" both select COUNTRIES.
    const QString table = ctx.request.requireText(QStringLiteral("tablename")).trimmed().toUpper();
    // The name is only compared against fixed literals and never placed into the SQL. Anything
    // other than the two known names falls through to the bad-request error at the end.
    if (table == QLatin1String("COUNTRIES")) {
        // Rows go out by id, which for the seeded data runs from 1 to 256 in the order the names
        // are listed.
        auto rows =
            ctx.db.query(QStringLiteral("SELECT COUNTRYID, COUNTRY FROM COUNTRIES ORDER BY COUNTRYID"));
        // Two fields, in the SELECT's order; swapping them here swaps the client's columns.
        return PacketBuilder({{QStringLiteral("COUNTRYID"), FieldType::Integer},
                              {QStringLiteral("COUNTRY"), FieldType::Text}})
            .addRows(*rows)
            .write();
    }
    if (table == QLatin1String("TIMEZONES")) {
        // Sorting by GMT first puts zones by offset, so 26 (+13) and 27 (+14), added by this
        // schema, follow +12 whatever ids the seeded zones carry. TIMEZONEID only breaks ties
        // between zones of equal offset.
        auto rows = ctx.db.query(
            QStringLiteral("SELECT TIMEZONEID, TIMEZONE, GMT FROM TIMEZONES ORDER BY GMT, TIMEZONEID"));
        // GMT is declared Float in the answer, so the whole-hour seeded offsets such as 13 and 14
        // go out as that type.
        return PacketBuilder({{QStringLiteral("TIMEZONEID"), FieldType::Integer},
                              {QStringLiteral("TIMEZONE"), FieldType::Text},
                              {QStringLiteral("GMT"), FieldType::Float}})
            .addRows(*rows)
            .write();
    }
    // The message carries the normalised name, so a request for " foo " is answered with "No
    // catalogue FOO".
    throw EOperationError::badRequest(QStringLiteral("No catalogue %1").arg(table));
}

// Both operations are registered with Access::Open, whereas the feed and co-worker operations use
// Access::Session.
const OperationGroup catalogOperations({
    {"catalogtimestamps", Access::Open, &catalogTimestamps},
    {"getcatalogtable", Access::Open, &getCatalogTable},
});

} // namespace
