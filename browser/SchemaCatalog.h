#pragma once

// Lists the tables, views and procedures of the source schema.
class SchemaCatalog
{
};
